#include "common/widget/custom_print_popup/pdf_page_list.h"

#include "common/screen_util.h"
#include "platform/pdf_render.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTimer>

class PdfPageList::Canvas : public QWidget {
public:
    explicit Canvas(PdfPageList* list) : QWidget(list), _list(list) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // Rendering ahead waits until what is on the screen is drawn.
        _list->_ahead->start();
        for (int i = 0; i < _list->_pageRects.size(); ++i) {
            const QRect rect = _list->_pageRects[i];
            if (!rect.intersects(event->rect())) continue;
            const QImage image = _list->pageImage(i);
            painter.fillRect(rect, Qt::white);
            if (!image.isNull()) painter.drawImage(rect, image);
        }
    }

private:
    PdfPageList* _list;
};

PdfPageList::PdfPageList(QWidget* parent)
    : QScrollArea(parent), _canvas(new Canvas(this)), _ahead(new QTimer(this)) {
    _ahead->setSingleShot(true);
    _ahead->setInterval(0);
    connect(_ahead, &QTimer::timeout, this, &PdfPageList::renderAhead);
    setObjectName(QStringLiteral("PdfPageList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The dialog draws its own scroll thumb.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setWidget(_canvas);
    viewport()->setAutoFillBackground(false);
    _canvas->setAutoFillBackground(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        Q_EMIT scrolled(value, verticalScrollBar()->maximum());
        updateCurrentPage();
        _letGo.clear();
        _ahead->start();
    });
}

void PdfPageList::setDocument(PdfRenderDocument* document) {
    _document = document;
    _cache.clear();
    relayout();
    if (_document) Q_EMIT documentLoaded(_document->pageCount());
}

int PdfPageList::pageTop(int page) const {
    return page >= 1 && page <= _pageRects.size() ? _pageRects[page - 1].top() : 0;
}

void PdfPageList::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    relayout();
}

void PdfPageList::relayout() {
    _pageRects.clear();
    const int width = viewport()->width();
    const int gap = su::hi(kPageGap);
    int top = 0;
    const int count = _document ? _document->pageCount() : 0;
    for (int i = 0; i < count; ++i) {
        const QSizeF points = _document->pageSize(i);
        const int height = points.width() > 0 ? int(width * points.height() / points.width()) : 0;
        _pageRects.append(QRect(0, top, width, height));
        top += height + (i + 1 < count ? gap : 0);
    }
    // Images are rendered at the shown width: a new width renders afresh
    // (the cache answers only for an image of the size asked for).
    _canvas->resize(width, std::max(top, 1));
    _letGo.clear();
    Q_EMIT scrolled(verticalScrollBar()->value(), verticalScrollBar()->maximum());
    updateCurrentPage();
}

QSize PdfPageList::imageSize(int index) const {
    return (QSizeF(_pageRects[index].size()) * devicePixelRatioF()).toSize();
}

std::pair<int, int> PdfPageList::shownPages() const {
    const QRect shown(0, verticalScrollBar()->value(), viewport()->width(), viewport()->height());
    int first = -1;
    int last = -1;
    for (int i = 0; i < _pageRects.size(); ++i) {
        if (!_pageRects[i].intersects(shown)) continue;
        if (first < 0) first = i;
        last = i;
    }
    return {first, last};
}

QImage PdfPageList::pageImage(int index) {
    const QSize size = imageSize(index);
    if (const QImage* kept = _cache.find(index, size)) return *kept;
    if (!_document || size.isEmpty()) return {};
    QImage image = _document->render(index, size);
    const auto [first, last] = shownPages();
    _cache.insert(index, image, first, last);
    return image;
}

bool PdfPageList::rendersAhead() const { return _ahead->isActive(); }

void PdfPageList::renderAhead() {
    const auto [first, last] = shownPages();
    if (!_document || first < 0) return;
    // What the pages on the screen take, rendered or about to be: those the
    // cache never lets go.
    qsizetype room = _cache.budget();
    for (int i = first; i <= last; ++i) room -= PreviewPageCache::bytesFor(imageSize(i));
    // One page a turn of the event loop, nearest first, so that input and
    // painting go on between them; none past the first that does not fit,
    // which the cache would let go at once as the farthest from the view.
    for (int step = 1; step <= kPagesAhead; ++step) {
        for (const int index : {last + step, first - step}) {
            if (index < 0 || index >= _pageRects.size()) continue;
            const QSize size = imageSize(index);
            if (size.isEmpty()) continue;
            room -= PreviewPageCache::bytesFor(size);
            if (room < 0) return;
            if (_cache.find(index, size) || _letGo.contains(index)) continue;
            for (const int gone : _cache.insert(index, _document->render(index, size), first, last))
                _letGo.insert(gone);
            if (!_cache.find(index, size)) _letGo.insert(index);
            _ahead->start();
            return;
        }
    }
}

void PdfPageList::updateCurrentPage() {
    if (_pageRects.isEmpty()) return;
    const int middle = verticalScrollBar()->value() + viewport()->height() / 2;
    int page = 1;
    for (int i = 0; i < _pageRects.size(); ++i)
        if (_pageRects[i].top() <= middle) page = i + 1;
    if (page == _currentPage) return;
    _currentPage = page;
    Q_EMIT pageChanged(page);
}
