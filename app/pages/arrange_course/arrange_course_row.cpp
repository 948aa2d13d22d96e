/*
 * Builds one table row from an enrolment. The constructor fills the cells once, with texts from
 * cellText, and hands one callback each to the row, the tick box and the link. Plain text cells
 * let the mouse through, so a press on them reaches the row. After that only the tick follows the
 * item, through redrawSelection; the texts and the state colour stay as built.
 */
#include "pages/arrange_course/arrange_course_row.h"

#include "common/screen_util.h"
#include "common/widget/custom_checkbox.h"
#include "common/widget/underline_text.h"
#include "common/widget/elided_label.h"
#include "common/widget/trial_badge.h"
#include "pages/arrange_course/arrange_padded_cell.h"
#include "common/widget/table/members_cell_text.h"
#include "common/widget/table/table_looks.h"

#include <QHBoxLayout>
#include <QPainter>

using namespace ArrangeCourseStyle;

namespace {
// Only an absent text gives the dashes; a present but empty one stays empty.
QString orDash(const std::optional<QString>& text) { return text ? *text : QStringLiteral("--"); }
QString countOrDash(qint64 n) { return n == 0 ? QStringLiteral("--") : QString::number(n); }

// Asks for its whole text's width, so that it is cut only when the cell
// is too narrow, and the tag after it follows the name.
class CourseName : public ElidedLabel {
public:
    using ElidedLabel::ElidedLabel;
    QSize sizeHint() const override {
        // The extra pixel is slack against rounding: a name measured at 120 asks for 121.
        return QSize(qCeil(fontMetrics().horizontalAdvance(fullText())) + 1, ElidedLabel::sizeHint().height());
    }
};
}

ArrangeCourseRow::ArrangeCourseRow(Item item, Actions actions, QWidget* parent)
    : ColumnsRow(kShares, parent), _item(std::move(item)) {
    setObjectName(QStringLiteral("ArrangeCourseRow"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(TableLooks::kRow.height.px());
    onTap = std::move(actions.onOpen);
    // The tick starts from the item's flag; later changes come in through redrawSelection.
    _check = new CustomCheckbox(_item->isSelect, std::move(actions.onToggle));
    setCell(kCheck, paddedCell(_check, this));

    auto* member = new UnderlineText({.text = cellText(kMember)});
    member->setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget* memberCell = paddedCell(member, this);
    // The box around the label must let the mouse through as well, or the padding beside the name
    // would take the press itself.
    memberCell->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCell(kMember, memberCell);
    setCell(kCourse, buildCourse());

    for (int c : {kStaff, kBegin, kEnd, kScheduled, kSigned, kPayTime}) {
        auto* text = new MembersCellText(cellText(c), TableLooks::kRow.text, this);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        setCell(c, text);
    }
    // A copy of the shared look, so the state colour stays with this cell.
    TableLooks::TextLook stateLook = TableLooks::kRow.text;
    stateLook.color = stateColor().rgba();
    auto* state = new MembersCellText(cellText(kState), stateLook, this);
    state->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCell(kState, state);

    // A TapArea takes the press, so it never counts as a tap on the row.
    auto* link = new TapArea;
    link->setObjectName(QStringLiteral("scheduleLink"));
    auto* linkLayout = new QHBoxLayout(link);
    linkLayout->setContentsMargins(0, 0, 0, 0);
    auto* linkText = new UnderlineText({.text = QStringLiteral("排课"), .isCenter = true}, link);
    linkText->setAttribute(Qt::WA_TransparentForMouseEvents);
    linkLayout->addWidget(linkText);
    link->onTap = std::move(actions.onSchedule);
    _schedule = link;
    setCell(kAction, paddedCell(link, this));
}

QWidget* ArrangeCourseRow::buildCourse() {
    auto* box = new QWidget(this);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(box);
    const int padding = TableLooks::kCellPaddingX.px();
    layout->setContentsMargins(padding, 0, padding, 0);
    layout->setSpacing(kBadgeGap.px());
    // The name gives way to the tag, which follows it closely.
    auto* name = new CourseName(cellText(kCourse), box);
    TableLooks::kRow.text.style().applyTo(name);
    // Preferred lets the layout make the name narrower than its hint, so a long name gives up
    // width before the tag does.
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(name, 0, Qt::AlignVCenter);
    // Without a trial the tag is never made and trialTag() stays null.
    if (_item->trial == 1) {
        auto* tag = new TrialBadge(box);
        layout->addWidget(tag, 0, Qt::AlignVCenter);
        _trialTag = tag;
    }
    // The stretch takes the spare width; without it the name and the tag would drift apart.
    layout->addStretch(1);
    return box;
}

QString ArrangeCourseRow::cellText(int column) const {
    const auto& s = *_item;
    switch (column) {
    case kMember: return orDash(s.member);
    case kCourse: return orDash(s.name);
    case kStaff: return orDash(s.staff);
    // State and count read the same number: 0 gives "待排课" here and "--" under kScheduled, 3 gives
    // "已排课" and "3".
    case kState: return s.scheduleNo == 0 ? QStringLiteral("待排课") : QStringLiteral("已排课");
    case kBegin: return orDash(s.beginDate);
    case kEnd: return orDash(s.endDate);
    case kScheduled: return countOrDash(s.scheduleNo);
    case kSigned: return countOrDash(s.signNo);
    case kPayTime: return orDash(s.payTime);
    case kAction: return QStringLiteral("排课");
    default: return QString();
    }
}

QColor ArrangeCourseRow::stateColor() const {
    // Must test the same condition as the kState text, or wording and colour would disagree.
    return QColor::fromRgba(_item->scheduleNo == 0 ? kToScheduleColor : kTextColor);
}

void ArrangeCourseRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(PageLooks::kLine));
}

// Nothing here watches the flag, so whoever changes isSelect has to call this.
void ArrangeCourseRow::redrawSelection() { _check->setValue(_item->isSelect); }
