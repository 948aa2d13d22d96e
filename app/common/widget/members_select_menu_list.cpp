/*
 * Draws the rows directly on the viewport instead of making a widget for each. The vertical scroll
 * bar's value is the pixel offset of the content: rowRect() subtracts it to place a row and
 * rowAt() adds it to find the row under the mouse, so drawing and hit testing must go on sharing
 * it. The scroll range depends on the row height and the viewport height, and is therefore
 * recomputed on a scale change and on a resize.
 */
#include "common/widget/members_select_menu_list.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/screen_util.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

MembersSelectMenuList::MembersSelectMenuList(Args args, QWidget* parent)
    : QAbstractScrollArea(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("MembersSelectMenuList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is hidden but still holds the offset, and the wheel still moves it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        updateScrollRange();
        viewport()->update();
    });
    updateScrollRange();
}

// Has no visible effect while `chosenRow` is set, because rowColor() then ignores the stored
// index.
void MembersSelectMenuList::setSelectIndex(int index) {
    _args.selectIndex = index;
    viewport()->update();
}

// Never below 1, since rowAt() and paintEvent() divide by it.
int MembersSelectMenuList::rowHeight() const { return qMax(1, kRowHeight.px()); }

// With 36 px rows and 5 px of padding, three rows give 3 * 36 + 5 = 113, while a single row gives
// just 36.
int MembersSelectMenuList::contentHeight() const {
    const int padding = !_args.bottomPadding || _args.itemCount == 1 ? 0 : kBottomPadding.px();
    return qMax(0, _args.itemCount) * rowHeight() + padding;
}

QRect MembersSelectMenuList::rowRect(int row) const {
    return QRect(0, row * rowHeight() - verticalScrollBar()->value(), viewport()->width(), rowHeight());
}

// The viewport test comes first because integer division rounds towards zero: unscrolled, y = -10
// would otherwise count as row 0. With an offset of 50 and 36 px rows, y = 30 gives 80 / 36, so
// row 2.
int MembersSelectMenuList::rowAt(QPoint point) const {
    if (!viewport()->rect().contains(point)) return -1;
    const int row = (point.y() + verticalScrollBar()->value()) / rowHeight();
    return row >= 0 && row < _args.itemCount ? row : -1;
}

QColor MembersSelectMenuList::rowColor(int row) const {
    const int chosen = _args.chosenRow ? _args.chosenRow().value_or(-1) : _args.selectIndex;
    return AppColors::color(row == chosen ? AppColors::kTheme : _args.rowColor);
}

// Rows of 365 px in a 319 px viewport can scroll by 46; rows that fit give a range of 0.
// setRange() also pulls the current offset back when the range shrinks.
void MembersSelectMenuList::updateScrollRange() {
    verticalScrollBar()->setRange(0, qMax(0, contentHeight() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(rowHeight());
}

void MembersSelectMenuList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void MembersSelectMenuList::paintEvent(QPaintEvent*) {
    _painted.clear();
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = AppFonts::font(AppFonts::kRegular, _args.fontSize);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // Starts at the row cut by the top edge: at offset 50 with 36 px rows that is row 1, drawn
    // from y = -14.
    const int first = verticalScrollBar()->value() / rowHeight();
    for (int row = first; row < _args.itemCount; ++row) {
        const QRect box = rowRect(row);
        if (box.top() >= viewport()->height()) break;
        const QString text = _args.itemText ? _args.itemText(row) : QString();
        const QRectF textBox = QRectF(box).adjusted(_args.rowLeft, 0, -kRowRightPadding.scaled(), 0);
        painter.setPen(rowColor(row));
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, textBox.width()));
        _painted.append(row);
    }
}

void MembersSelectMenuList::mousePressEvent(QMouseEvent* event) {
    _pressedRow = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    event->accept();
}

void MembersSelectMenuList::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void MembersSelectMenuList::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const int row = rowAt(event->position().toPoint());
    // A tap needs the left button to go down and up on the same row, so sliding to another row
    // before letting go cancels it.
    const bool tapped = event->button() == Qt::LeftButton && row >= 0 && row == _pressedRow;
    _pressedRow = -1;
    if (!tapped || !_args.onPick) return;
    // The copy keeps the callback alive while it runs, even if the pick closes the menu and
    // destroys this list. For the same reason no member is touched after the call.
    const auto onPick = _args.onPick;
    onPick(row);
}
