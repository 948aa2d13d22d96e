/*
 * Keeps the summary counts in step with the weekday choice: a toggle flips one day and then
 * recounts from the dates, the chosen days and the word total.
 */
#include "pages/members/dialog/schedule_classes_word/word_plan_form_controller.h"

#include "common/widget/opening.h"

#include "pages/members/dialog/schedule_classes_word/word_option.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_count.h"

WordPlanFormController::WordPlanFormController(QObject* parent)
    : Controller(parent), weekNames(WordPlanCount::kWeekdayNames), _open(new Opening(this)) {}

void WordPlanFormController::onClose() { _open->close(); }

void WordPlanFormController::countWeekDays() {
    const int days = WordPlanCount::studyDays(startDate(), endDate(), WordOption::onFlags(weekModelList.items()));
    studyDays = days;
    wordsPerStudyDay = WordPlanCount::wordsPerStudyDay(totalWords(), days);
}

// An index outside the list returns before the recount. A day without a stored choice counts as
// unchosen, so its first toggle chooses it.
void WordPlanFormController::toggleWeekday(int index) {
    if (index < 0 || index >= weekModelList.size()) return;
    weekModelList.update(index, [](WordModel& d) { d.isSelect = !d.isSelect.value_or(false); });
    countWeekDays();
}
