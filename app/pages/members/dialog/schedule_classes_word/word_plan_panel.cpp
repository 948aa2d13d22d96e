/*
 * Turns the weekday records into chips and hands them over as one list; a missing name becomes
 * empty text and a missing choice counts as not chosen.
 */
#include "pages/members/dialog/schedule_classes_word/word_plan_panel.h"

#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_style.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_chip_wrap.h"

WordPlanPanel::WordPlanPanel(QWidget* parent) : MemberSidePanel(ScheduleWordStyle::kPanelWidth, parent) {}

// _weekdays starts as null, so a subclass must create it before the first redraw.
void WordPlanPanel::redrawWeekdayChips(const QList<model::word_model::WordModel>& days) {
    QList<WordPlanChipWrap::Chip> chips;
    for (const auto& d : days) chips.append({d.name.value_or(QString()), d.isSelect.value_or(false)});
    _weekdays->setChips(chips);
}
