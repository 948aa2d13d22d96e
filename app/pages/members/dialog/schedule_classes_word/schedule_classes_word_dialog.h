#pragma once
// The side panel in which staff set up a word-learning plan for one word
// enrolment: stage, version and textbooks, the period and the study
// weekdays, with the summary of words and study days kept up to date.
// Confirming sends the plan; the opener hears of the answer through
// `onResult` and closes the panel itself. A form fault shows the failure
// toast over the panel's page area and sends nothing.

#include "core/state/bound_controller.h"
#include "data/model/applied_classes_word_model.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_controller.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_panel.h"

#include <functional>

class ButtonSubmit;
class CalendarSelectPop;
class MembersSelectPop;

class WordPlanChipWrap;
class WordPlanSummary;

class Opening;

class ScheduleClassesWordDialog : public WordPlanPanel {
    Q_OBJECT
public:
    using Enrolment = model::Ptr<model::applied_classes_word_model::MemberEnrollWordData>;

    struct Args {
        std::function<void()> onBack;                            // the stack's close action
        std::function<void(bool, const QString&)> onResult;      // after each answered request
        QString memberName;
        Enrolment enrolment;
        BoundController<ScheduleClassesWordController> controller;  // put by the opener, removed with the dialog
        // The dialog's opening: its save is sent for it, and goes with it.
        Opening* opening = nullptr;
    };
    explicit ScheduleClassesWordDialog(Args args, QWidget* parent = nullptr);

    ScheduleClassesWordController* controller() const { return _controller; }
    MembersSelectPop* stageSelect() const { return _stage; }
    MembersSelectPop* versionSelect() const { return _version; }
    CalendarSelectPop* startField() const { return _start; }

private:
    QWidget* buildForm();
    void applySizes();
    void subscribe();
    void redrawSummary();
    void redrawStages();
    void redrawVersions();
    void redrawTextbooks();
    void redrawDates();
    void redrawWeekdays();
    QString stageText() const;
    QString versionText() const;
    void confirm();

    Args _args;
    BoundController<ScheduleClassesWordController> _controller;
    MembersSelectPop* _stage = nullptr;
    MembersSelectPop* _version = nullptr;
    CalendarSelectPop* _start = nullptr;
};
