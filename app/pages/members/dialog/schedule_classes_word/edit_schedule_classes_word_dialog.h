#pragma once
// The side panel in which staff change a word-learning plan: its stage,
// version, textbooks and start are shown as they are; textbooks may be
// added, the end moved and the weekdays changed, with the summary of words
// and study days kept up to date. Confirming sends the change; a success is
// reported through `onResult` (the opener closes the panel), a refusal is
// told over the window and the panel stays.

#include "core/state/bound_controller.h"
#include "data/model/applied_classes_word_model.h"
#include "pages/members/dialog/schedule_classes_word/edit_schedule_classes_word_controller.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_panel.h"

#include <functional>

class ButtonSubmit;
class CalendarSelectPop;

class QLabel;
class WordPlanChipWrap;
class WordPlanSummary;

class Opening;

class EditScheduleClassesWordDialog : public WordPlanPanel {
    Q_OBJECT
public:
    using Package = model::Ptr<model::applied_classes_word_model::Packages>;

    static inline const QString kUpdated = QStringLiteral("修改成功");
    static inline const QString kUpdateFailed = QStringLiteral("修改失败");

    struct Args {
        std::function<void()> onBack;                        // the stack's close action
        std::function<void(bool, const QString&)> onResult;  // only after a successful update
        QString memberName;
        Package package;
        BoundController<EditScheduleClassesWordController> controller;  // put by the opener, removed with the dialog
        // The dialog's opening: its save is sent for it, and goes with it.
        Opening* opening = nullptr;
    };
    explicit EditScheduleClassesWordDialog(Args args, QWidget* parent = nullptr);

    EditScheduleClassesWordController* controller() const { return _controller; }
    QLabel* stageText() const { return _stage; }
    QLabel* versionText() const { return _version; }
    QLabel* chosenTextbooksText() const { return _chosen; }
    QLabel* startText() const { return _start; }

private:
    QWidget* buildForm();
    void applySizes();
    void subscribe();
    void redrawSummary();
    void redrawTexts();
    void redrawTextbooks();
    void redrawEnd();
    void redrawWeekdays();
    void confirm();

    Args _args;
    BoundController<EditScheduleClassesWordController> _controller;
    QLabel* _stage = nullptr;
    QLabel* _version = nullptr;
    QLabel* _chosen = nullptr;
    QLabel* _start = nullptr;
};
