#pragma once
// What both word-plan panels are made of besides their own form lines: the
// summary, the textbook and weekday chips, the end field and the foot
// button (laid out by WordPlanRows), and the sizes they follow.

#include "data/model/word_model.h"
#include "common/widget/member_side_panel.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_rows.h"

#include <QList>

class ButtonSubmit;
class CalendarSelectPop;
class WordPlanChipWrap;
class WordPlanSummary;

class WordPlanPanel : public MemberSidePanel {
public:
    WordPlanSummary* summary() const { return _summary; }
    WordPlanChipWrap* textbookChips() const { return _textbooks; }
    CalendarSelectPop* endField() const { return _end; }
    WordPlanChipWrap* weekdayChips() const { return _weekdays; }
    ButtonSubmit* confirmButton() const { return _confirm; }

protected:
    explicit WordPlanPanel(QWidget* parent);

    // The weekday chips, one per day of the controller's list, Monday first.
    void redrawWeekdayChips(const QList<model::word_model::WordModel>& days);

    WordPlanSummary* _summary = nullptr;
    WordPlanChipWrap* _textbooks = nullptr;
    CalendarSelectPop* _end = nullptr;
    WordPlanChipWrap* _weekdays = nullptr;
    ButtonSubmit* _confirm = nullptr;
    WordPlanRows::Sized _sized;
};
