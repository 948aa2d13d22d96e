#include "pages/members/members_table_row.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/underline_text.h"
#include "pages/members/members_cell_text.h"
#include "pages/members/members_page_style.h"
#include "tools/string_ext.h"

#include <QHBoxLayout>
#include <QPainter>

using namespace MembersStyle;

namespace {
// A missing value shows "--"; an empty one stays empty, except where noted.
QString orDash(const std::optional<QString>& text) { return text ? *text : QStringLiteral("--"); }


UnderlineText* link(const QString& text, QWidget* parent) {
    auto* label = new UnderlineText({.text = text, .isCenter = true}, parent);
    label->setObjectName(text);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

}  // namespace

QWidget* membersLine(Qt::Orientation orientation, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(PageLooks::kLine));
    line->setPalette(palette);
    if (orientation == Qt::Horizontal) line->setFixedHeight(1);
    else line->setFixedSize(1, su::hi(kLinkDividerHeight));
    return line;
}

MembersTableRow::MembersTableRow(Member member, std::function<void()> onTap, QWidget* parent)
    : MembersColumnsRow(parent), _member(std::move(member)) {
    setObjectName(QStringLiteral("MembersTableRow"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(su::hi(kRowHeight));
    this->onTap = std::move(onTap);
    const TextStyle style = StyleRes::make(kTextColor, kRowTextSize, AppFonts::kRegular);
    for (int c = 0; c < kActions; ++c) {
        if (c == kName) {
            auto* name = link(cellText(c), this);
            name->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto* box = new QWidget(this);
            auto* layout = new QHBoxLayout(box);
            layout->setContentsMargins(su::wi(kCellPaddingX), 0, su::wi(kCellPaddingX), 0);
            layout->addWidget(name, 1);
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            setCell(c, box);
            continue;
        }
        setCell(c, new MembersCellText(cellText(c), style, this));
    }
    setCell(kActions, buildActions());
}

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
    layout->setContentsMargins(su::wi(kCellPaddingX), 0, 0, 0);
    layout->setSpacing(su::wi(kLinkGap));
    // "跟进" has no tap of its own: a tap on it is one on the row.
    _follow = link(QStringLiteral("跟进"), actions);
    _follow->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(_follow);
    auto* line = membersLine(Qt::Vertical, actions);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(line);
    // A TapArea takes the press, so it never counts as a tap on the row.
    auto* pay = new TapArea(actions);
    auto* payLayout = new QHBoxLayout(pay);
    payLayout->setContentsMargins(0, 0, 0, 0);
    auto* payText = link(QStringLiteral("缴费"), pay);
    payText->setAttribute(Qt::WA_TransparentForMouseEvents);
    payLayout->addWidget(payText);
    _pay = pay;
    layout->addWidget(pay);
    layout->addStretch(1);
    return actions;
}

void MembersTableRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(PageLooks::kLine));
}

void MembersTableRow::setOnPay(std::function<void()> onPay) { static_cast<TapArea*>(_pay)->onTap = std::move(onPay); }
