/*
 * Lays a scrolling list over a fixed bar and paints the rows and buttons by hand. The constructor
 * subscribes to the member's print list before it asks the controller to load it, and a change of
 * that list rebuilds the rows from scratch. A row holds just its index and reads the request when
 * it is painted or tapped, so it keeps no copy that could go stale. A tap on a tick changes the
 * list or the card's record first, then has the controller work from the new state.
 */
#include "pages/course_detail/course_detail_print_dialog.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/clear_layout.h"
#include "common/widget/no_data_widget.h"
#include "common/widget/tap_area.h"
#include "pages/course_detail/course_detail_card_status.h"
#include "pages/course_detail/course_detail_controller.h"
#include "pages/course_detail/course_detail_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

using su::h;
using su::sp;
using su::w;

using namespace CourseDetailStyle;

namespace {

// True gives "textbook_selected.png", false "textbook_unselected.png": the two names differ only
// in the "un" put before "selected".
QString checkImage(bool selected) {
    return QStringLiteral("assets/images/textbook_%1selected.png").arg(selected ? QString() : QStringLiteral("un"));
}

// Paints through a function, so each control keeps its look in one place.
class Painted : public Tappable {
public:
    using Paint = std::function<void(QPainter&, const QRect&)>;
    // The function must not be empty: paintEvent calls it unchecked, and an empty std::function
    // throws.
    Painted(Paint paint, QWidget* parent) : Tappable(parent), _paint(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        _paint(p, rect());
    }

private:
    Paint _paint;
};

// Centres the tick on centreY: with a size of 16 and a centre of 28 it starts at y 20. The widget
// is needed only for its pixel ratio, which keeps the image sharp on scaled screens.
void drawCheck(QPainter& p, QWidget* on, int x, int centreY, bool selected) {
    const int size = kPrintPanel.check.px();
    p.drawPixmap(QRect(x, centreY - size / 2, size, size),
                 Assets::pixmap(checkImage(selected), {size, size}, on->devicePixelRatioF()));
}

// The colours and text are fixed at creation, but the radius and font size are worked out at each
// paint, so a change of scale needs no new button.
Painted* button(const QString& text, QRgb fill, QRgb border, QRgb textColor, QWidget* parent) {
    auto* b = new Painted(
        [text, fill, border, textColor](QPainter& p, const QRect& r) {
            p.setPen(QPen(QColor::fromRgba(border), 1));
            p.setBrush(QColor::fromRgba(fill));
            // Half a pixel inwards, so that the one-pixel outline falls on whole pixels and is not
            // cut off at the edge.
            p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), h(4), h(4));
            p.setPen(QColor::fromRgba(textColor));
            p.setFont(AppFonts::font(AppFonts::kMedium, sp(13)));
            p.drawText(r, Qt::AlignCenter, text);
        },
        parent);
    return b;
}
}

CourseDetailPrintDialog::CourseDetailPrintDialog(Args args, QWidget* parent)
    : QWidget(parent), _args(std::move(args)), _controller(_args.controller) {
    auto* column = new QVBoxLayout(this);
    // Leaves one pixel free on each side for the border that paintEvent draws on the dialog
    // itself.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list = new QWidget;
    _list->setAutoFillBackground(false);
    _listLayout = new QVBoxLayout(_list);
    _listLayout->setContentsMargins(0, 0, 0, 0);
    _listLayout->setSpacing(0);
    scroll->setWidget(_list);
    // Without this the scroll area would paint its own background over the panel's white one.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    column->addWidget(scroll, 1);

    auto* bar = new QWidget(this);
    _bar = bar;
    auto* row = new QHBoxLayout(bar);
    _barRow = row;
    _selectAll = new Painted(
        [this](QPainter& p, const QRect& r) {
            // The flag is read at each paint, so whoever changes it has only to call update() on
            // this button.
            drawCheck(p, _selectAll, 0, r.center().y(), _args.sign->isSelectAll);
            p.setPen(QColor::fromRgba(kBlue));
            p.setFont(AppFonts::font(AppFonts::kRegular, sp(13)));
            p.drawText(r.adjusted(qRound(kPrintPanel.check.scaled() + w(6)), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, selectAllText());
        },
        bar);
    _selectAll->onTap = [this] {
        // Flipped before the calls below, so the card's redraw and the controller both meet the
        // new value.
        _args.sign->isSelectAll = !_args.sign->isSelectAll;
        _selectAll->update();
        if (_args.onSelectAllChanged) _args.onSelectAllChanged();
        _controller->changePrintAll(_args.sign);
    };
    _delete = button(QStringLiteral("删除"), 0xFFFFFFFF, kRed, kRed, bar);
    _delete->onTap = [this] { _controller->printCommitAndDelete(_args.sign, this, _args.tag); };
    _print = button(QStringLiteral("打印"), kBlue, kBlue, 0xFFFFFFFF, bar);
    _print->onTap = [this] {
        if (_args.onPrint) _args.onPrint();
    };
    row->addWidget(_selectAll);
    row->addStretch(1);
    row->addWidget(_delete);
    row->addWidget(_print);
    column->addWidget(bar);

    _controller->printList(_args.sign->memberId).subscribe(this, [this] { rebuildRows(); });
    // Comes after all the widgets are made, since it sizes the bar and its buttons and builds the
    // first rows.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &CourseDetailPrintDialog::applySizes);
    _controller->getPrintList(_args.sign, false);
}

void CourseDetailPrintDialog::applySizes() {
    _bar->setFixedHeight(kPrintPanel.barHeight.px());
    const int pad = kPrintPanel.padding.px();
    _barRow->setContentsMargins(pad, 0, pad, 0);
    _barRow->setSpacing(kPrintPanel.barGap.px());
    _selectAll->setFixedSize(kPrintPanel.selectAllWidth.px(), kPrintPanel.buttonHeight.px());
    for (Tappable* button : {_delete, _print})
        button->setFixedSize(kPrintPanel.buttonWidth.px(), kPrintPanel.buttonHeight.px());
    // A row takes its height when it is built, so a new scale needs new rows.
    rebuildRows();
}

QString CourseDetailPrintDialog::selectAllText() const {
    return _args.sign->isSelectAll ? QStringLiteral("取消全选") : QStringLiteral("全选");
}

// Null while there are requests to list, as rebuildRows makes the empty state only for an empty
// list.
bool CourseDetailPrintDialog::showsEmptyState() const { return _empty && !_empty->isHidden(); }

void CourseDetailPrintDialog::rebuildRows() {
    // The pointers to the old widgets go before the layout is emptied, so that rows() and
    // showsEmptyState() never answer from an earlier build.
    _rows.clear();
    _empty = nullptr;
    clearLayout(_listLayout);
    const auto& items = _controller->printList(_args.sign->memberId).items();
    if (items.isEmpty()) {
        _empty = new NoDataWidget(_list);
        _listLayout->addWidget(_empty, 1);
        _selectAll->update();
        return;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* row = new Painted(
            [this, i](QPainter& p, const QRect& r) {
                const auto& list = _controller->printList(_args.sign->memberId).items();
                // A paint may come after the list has shrunk and before the rows are rebuilt; such
                // a row draws nothing.
                if (i >= list.size()) return;
                const auto& item = list.at(i);
                const int pad = kPrintPanel.padding.px();
                drawCheck(p, _rows.value(i), pad, r.center().y(), item.isSelected);
                const int left = pad + qRound(kPrintPanel.check.scaled() + w(8));
                // At scale 1 a row 56 high leaves 40 for the text: 20 for the name, 20 for the
                // subject and time. The text starts at 36, which is 12 of padding, 16 of tick and
                // 8 of gap.
                const QRect text = r.adjusted(left, qRound(h(8)), -pad, -qRound(h(8)));
                const QFont nameFont = AppFonts::font(AppFonts::kMedium, sp(13));
                p.setFont(nameFont);
                p.setPen(QColor::fromRgba(kDark));
                const QRect top(text.left(), text.top(), text.width(), text.height() / 2);
                p.drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetrics(nameFont).elidedText(item.name.value_or(QString()), Qt::ElideRight, top.width()));
                const QFont subFont = AppFonts::font(AppFonts::kRegular, sp(12));
                p.setFont(subFont);
                p.setPen(QColor::fromRgba(kGrey));
                const QRect bottom(text.left(), top.bottom(), text.width(), text.height() / 2);
                // A missing subject or time counts as empty text, so the line still ends in "提交".
                const QString sub = item.subject.value_or(QString()) + QStringLiteral("  ") +
                                    item.time.value_or(QString()) + QStringLiteral("提交");
                p.drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetrics(subFont).elidedText(sub, Qt::ElideRight, bottom.width()));
                p.setPen(QColor::fromRgba(PageLooks::kLine));
                p.drawLine(r.left() + pad, r.bottom(), r.right() - pad, r.bottom());
            },
            _list);
        row->setFixedHeight(kPrintPanel.rowHeight.px());
        row->onTap = [this, i] {
            auto& list = _controller->printList(_args.sign->memberId);
            if (i >= list.size()) return;
            list.update(i, [](auto& item) { item.isSelected = !item.isSelected; });
            // Called after the toggle, so that the controller judges the ticks as they now stand.
            _controller->judgeIsSelectedPrintAll(_args.sign);
            _selectAll->update();
        };
        _rows.append(row);
        _listLayout->addWidget(row);
    }
    // Takes up the spare height, so that a few rows stay at the top and are not spread out.
    _listLayout->addStretch(1);
    _selectAll->update();
}

void CourseDetailPrintDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgba(kBorder), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), h(4), h(4));
    p.setPen(QColor::fromRgba(PageLooks::kLine));
    // The line parts the list from the bar: in a panel 322 high with a bar of 48 it lies at y 274.
    // It stops short of the border at both ends.
    const int barTop = height() - kPrintPanel.barHeight.px();
    p.drawLine(1, barTop, width() - 2, barTop);
}
