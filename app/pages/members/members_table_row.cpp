/*
 * Builds the cells of one member once, at construction; the row does not follow later changes, so
 * new data needs a new row. Taps take two paths: the name and "跟进" let the mouse through to the
 * row and its onTap, while "缴费" sits in a tap area with a callback of its own, set through
 * setOnPay().
 */
#include "pages/members/members_table_row.h"

#include "common/screen_util.h"
#include "common/widget/underline_text.h"
#include "common/widget/table/members_cell_text.h"
#include "pages/members/members_page_style.h"
#include "common/widget/table/table_looks.h"
#include "common/widget/table/table_rows_area.h"
#include "tools/string_ext.h"

#include <QHBoxLayout>
#include <QPainter>

using namespace MembersStyle;

namespace {
// A missing value shows "--"; an empty one stays empty, except where noted.
QString orDash(const std::optional<QString>& text) { return text ? *text : QStringLiteral("--"); }


// The text doubles as the object name, so a link can be found by what it shows. Whether it lets
// the mouse through is left to the caller.
UnderlineText* link(const QString& text, QWidget* parent) {
    auto* label = new UnderlineText({.text = text, .isCenter = true}, parent);
    label->setObjectName(text);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

}  // namespace

// `member` must not be empty, as cellText() dereferences it without a test.
MembersTableRow::MembersTableRow(Member member, std::function<void()> onTap, QWidget* parent)
    : ColumnsRow(kShares, parent), _member(std::move(member)) {
    setObjectName(QStringLiteral("MembersTableRow"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(TableLooks::kRow.height.px());
    // The parameter hides the inherited member of the same name, hence `this->`.
    this->onTap = std::move(onTap);
    // kActions is the last column, so the loop covers 0 to 9 and the links are set after it.
    for (int c = 0; c < kActions; ++c) {
        if (c == kName) {
            auto* name = link(cellText(c), this);
            name->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The box gives the name link its side padding. Link and box both ignore the mouse, so
            // a click on either lands on the row.
            auto* box = new QWidget(this);
            auto* layout = new QHBoxLayout(box);
            const int padding = TableLooks::kCellPaddingX.px();
            layout->setContentsMargins(padding, 0, padding, 0);
            layout->addWidget(name, 1);
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            setCell(c, box);
            continue;
        }
        setCell(c, new MembersCellText(cellText(c), TableLooks::kRow.text, this));
    }
    setCell(kActions, buildActions());
}

// The actions column has no text and falls to the default.
QString MembersTableRow::cellText(int column) const {
    const auto& m = *_member;
    switch (column) {
    case kName: return orDash(m.name);
    case kPhone: return orDash(m.mobile);
    case kGrade: return orDash(m.gradeName);
    case kSupervisor: return orDash(m.staffName);
    case kIntent: return StringExt::textOrDash(m.intend);
    case kSource: return StringExt::textOrDash(m.source);
    case kActivity: return orDash(m.lastCommunicateTime);
    case kRecord: return orDash(m.lastCommunicateInfo);
    case kState: return orDash(m.phase);
    case kTimePoint: return orDash(m.phaseTime);
    default: return QString();
    }
}

QWidget* MembersTableRow::buildActions() {
    auto* actions = new QWidget(this);
    auto* layout = new QHBoxLayout(actions);
    layout->setContentsMargins(TableLooks::kCellPaddingX.px(), 0, 0, 0);
    layout->setSpacing(kLinks.gap.px());
    // "跟进" has no tap of its own: a tap on it is one on the row.
    _follow = link(QStringLiteral("跟进"), actions);
    _follow->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(_follow);
    auto* line = tableLine(Qt::Vertical, actions, kLinks.dividerHeight.px());
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(line);
    // A TapArea takes the press, so it never counts as a tap on the row.
    auto* pay = new TapArea(actions);
    auto* payLayout = new QHBoxLayout(pay);
    payLayout->setContentsMargins(0, 0, 0, 0);
    auto* payText = link(QStringLiteral("缴费"), pay);
    payText->setAttribute(Qt::WA_TransparentForMouseEvents);
    payLayout->addWidget(payText);
    // setOnPay() casts this pointer back to TapArea, so nothing but a TapArea may be stored here.
    _pay = pay;
    layout->addWidget(pay);
    // Keeps the links together at the left of the cell.
    layout->addStretch(1);
    return actions;
}

void MembersTableRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Only the dividing line is painted, on the last pixel row inside the widget: y = 59 for a
    // height of 60.
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(PageLooks::kLine));
}

// Can be called as soon as the row is constructed, because the constructor has built the actions
// by then. A later call replaces the callback.
void MembersTableRow::setOnPay(std::function<void()> onPay) { static_cast<TapArea*>(_pay)->onTap = std::move(onPay); }
