/*
 * Shows either the loading page or the preview, and floats a scroll thumb, a page badge and an
 * arrow over the page list. The state drives it: a new document goes to the list, the list's
 * signals report load, page and scroll back to the state, and the state's thumbTop and badgeTop
 * come back here to move the markers. The markers are children of the preview but stand outside
 * its layout, so placeMarkers has to position them by hand.
 */
#include "common/widget/custom_print_popup/print_preview_panel.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/custom_print_popup/custom_print_popup_state.h"
#include "common/widget/custom_print_popup/pdf_page_list.h"
#include "common/widget/custom_print_popup/print_popup_style.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace print_popup_style;

namespace {

// An open arc that turns 30 degrees every 80 ms: twelve steps, or 960 ms, make a full turn, and
// the modulo keeps the angle below 360.
class Spinner : public QWidget {
public:
    explicit Spinner(QWidget* parent) : QWidget(parent) {
        setFixedSize(kPreview.spinner.px(), kPreview.spinner.px());
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            _angle = (_angle + 30) % 360;
            update();
        });
        timer->start(80);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double pen = kPreview.spinnerPen.scaled();
        painter.setPen(QPen(QColor::fromRgba(AppColors::kTheme), pen, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the negated start
        // makes the arc turn clockwise; 270 degrees leave a quarter open. The rectangle is inset
        // by the pen's width because the stroke reaches half of it past the path and would be cut
        // off at the widget's edge.
        painter.drawArc(QRectF(rect()).adjusted(pen, pen, -pen, -pen), -_angle * 16, 270 * 16);
    }

private:
    int _angle = 0;
};

// A plain rectangle of one colour, used for the preview's ground and for the thumb.
class Fill : public QWidget {
public:
    Fill(QRgb color, QWidget* parent) : QWidget(parent), _color(color) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor::fromRgba(_color)); }

private:
    QRgb _color;
};

}

PrintPreviewPanel::PrintPreviewPanel(CustomPrintPopupState* state, QWidget* parent)
    : QWidget(parent), _state(state) {
    setObjectName(QStringLiteral("PrintPreviewPanel"));
    _stack = new QStackedLayout(this);

    // Made without a parent, as the preview is below: adding it to the stack's layout makes it a
    // child of the panel, which then owns it.
    _loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(_loading);
    loadingLayout->addStretch();
    auto* spinner = new Spinner(_loading);
    loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* loadingText = new QLabel(QStringLiteral("获取资料中..."), _loading);
    loadingText->setObjectName(QStringLiteral("PreviewLoadingText"));
    loadingText->setFont(AppFonts::font(AppFonts::kRegular, kTextFontSize.scaled()));
    loadingLayout->addWidget(loadingText, 0, Qt::AlignHCenter);
    loadingLayout->addStretch();
    _stack->addWidget(_loading);

    _preview = new Fill(kPreview.ground, nullptr);
    auto* previewLayout = new QVBoxLayout(_preview);
    const int pad = kPreview.padding.px();
    previewLayout->setContentsMargins(pad, pad, pad, pad);
    _pages = new PdfPageList(_preview);
    previewLayout->addWidget(_pages);
    // Not added to previewLayout, nor are the badge and the arrow: the layout would give them room
    // of their own instead of leaving them over the list.
    _thumb = new Fill(kPreview.thumb, _preview);
    _thumb->setObjectName(QStringLiteral("PreviewThumb"));
    _thumb->setFixedSize(kPreview.thumbWidth.px(), kPreview.thumbHeight.px());
    _badge = new QLabel(_preview);
    _badge->setObjectName(QStringLiteral("PreviewPageBadge"));
    _badge->setAlignment(Qt::AlignCenter);
    _badge->setFixedSize(kPreview.badge.px(), kPreview.badge.px());
    _badge->setFont(AppFonts::font(AppFonts::kRegular, kSmallFontSize.scaled()));
    // The style sheet takes alpha from 0 to 255, so 0x45 goes in as 69. A radius of half the side
    // turns the square label into a disc.
    _badge->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,%1);color:white;border-radius:%2px;}")
                              .arg(qAlpha(kPreview.badgeColor))
                              .arg((kPreview.badge * 0.5).px()));
    _arrow = new QLabel(_preview);
    _arrow->setObjectName(QStringLiteral("PreviewBadgeArrow"));
    _arrow->setFixedSize(kPreview.badgeArrow.px(), kPreview.badgeArrow.px());
    _arrow->setPixmap(Assets::pixmap(QStringLiteral("assets/images/icon_right.png"), _arrow->size(),
                                     devicePixelRatioF()));
    _stack->addWidget(_preview);

    connect(_pages, &PdfPageList::documentLoaded, state, &CustomPrintPopupState::onPreviewLoaded);
    connect(_pages, &PdfPageList::pageChanged, state, &CustomPrintPopupState::onPreviewPageChanged);
    // The signal brings only offset and extent; the heights of the list, the thumb and the badge
    // are added here for the state to work with.
    connect(_pages, &PdfPageList::scrolled, this, [this](double offset, double extent) {
        _state->onPreviewScrolled(offset, extent, _pages->height(), _thumb->height(), _badge->height());
    });
    state->isLoading.subscribe(this, [this] { refresh(); });
    // setDocument lays the pages out and emits its signals before it returns, so the state has
    // heard of the scroll range and page count by the time refresh runs.
    state->document.subscribe(this, [this] {
        _pages->setDocument(_state->document());
        refresh();
    });
    state->currentPage.subscribe(this, [this] { _badge->setText(QString::number(_state->currentPage())); });
    state->thumbTop.subscribe(this, [this] { placeMarkers(); });
    state->badgeTop.subscribe(this, [this] { placeMarkers(); });
    // Shows the present state once, without waiting for a first change.
    _badge->setText(QString::number(state->currentPage()));
    refresh();
}

bool PrintPreviewPanel::showsLoading() const { return _stack->currentWidget() == _loading; }

// The merged path is not subscribed to: it is read when isLoading or the document changes, so it
// must be set by then for the markers to appear.
void PrintPreviewPanel::refresh() {
    _stack->setCurrentWidget(_state->isLoading() ? _loading : _preview);
    // A batch of which nothing could be read has no merged file and no page
    // to mark.
    const bool merged = !_state->mergedPdfPath().isEmpty();
    _thumb->setVisible(merged);
    _badge->setVisible(merged);
    _arrow->setVisible(merged);
    placeMarkers();
}

void PrintPreviewPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeMarkers();
}

void PrintPreviewPanel::placeMarkers() {
    // The list's geometry is in the preview's coordinates, which the markers share as its
    // children, so no mapping is needed. QRect::right() is the last column inside, one short of
    // the edge, hence the 1 added.
    const QRect list = _pages->geometry();
    const int right = list.right() + 1;
    _thumb->move(right - _thumb->width(), list.top() + int(_state->thumbTop()));
    const int badgeLeft = right - kPreview.badgeRight.px() - _badge->width();
    const int badgeTop = list.top() + int(_state->badgeTop());
    _badge->move(badgeLeft, badgeTop);
    // Left of the badge and centred on its height: with heights of 23 and 12 the arrow sits 5 px
    // below the badge's top.
    _arrow->move(badgeLeft - kPreview.badgeArrowGap.px() - _arrow->width(), badgeTop + (_badge->height() - _arrow->height()) / 2);
    // Raised above the list, their sibling, which would hide them if it were stacked higher.
    _thumb->raise();
    _badge->raise();
    _arrow->raise();
}
