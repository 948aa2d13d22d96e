#include "common/widget/custom_print_popup/pdf_page_list.h"

#include "common/screen_util.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPdfDocument>
#include <QScrollBar>

class PdfPageList::Canvas : public QWidget {
public:
    explicit Canvas(PdfPageList* list) : QWidget(list), _list(list) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (int i = 0; i < _list->_pageRects.size(); ++i) {
            const QRect rect = _list->_pageRects[i];
            if (!rect.intersects(event->rect())) continue;
            const qreal dpr = devicePixelRatioF();
            const QImage image = _list->pageImage(i, (QSizeF(rect.size()) * dpr).toSize());
            painter.fillRect(rect, Qt::white);
            if (!image.isNull()) painter.drawImage(rect, image);
        }
    }

private:
    PdfPageList* _list;
};

PdfPageList::PdfPageList(QWidget* parent) : QScrollArea(parent), _canvas(new Canvas(this)) {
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
    });
}

void PdfPageList::setDocument(QPdfDocument* document) {
    _document = document;
    _images.clear();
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
        const QSizeF points = _document->pagePointSize(i);
        const int height = points.width() > 0 ? int(width * points.height() / points.width()) : 0;
        _pageRects.append(QRect(0, top, width, height));
        top += height + (i + 1 < count ? gap : 0);
    }
    // Images are rendered at the shown width: a new width renders afresh.
    if (!_images.isEmpty() && !_pageRects.isEmpty() && _images.begin()->width() != width * devicePixelRatioF())
        _images.clear();
    _canvas->resize(width, std::max(top, 1));
    Q_EMIT scrolled(verticalScrollBar()->value(), verticalScrollBar()->maximum());
    updateCurrentPage();
}

QImage PdfPageList::pageImage(int index, QSize size) {
    auto it = _images.find(index);
    if (it != _images.end() && it->size() == size) return *it;
    if (!_document || size.isEmpty()) return {};
    QImage image = _document->render(index, size);
    _images.insert(index, image);
    return image;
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
