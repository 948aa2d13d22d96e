#pragma once
// The side panel that gives several enrolments of one course the same
// lessons: the first enrolment's course stands for all, the version and
// term are always drop-downs, there are no held lessons and no deadline
// line. Its state owns a `MultipleScheduleClassesController` the same way
// the single dialog owns its own.

#include "core/state/bound_controller.h"
#include "pages/members/dialog/multiple_schedule_classes/multiple_schedule_classes_controller.h"
#include "pages/members/dialog/schedule_classes/schedule_classes_panel.h"

#include <functional>

class Opening;

class MultipleScheduleClassesDialog : public ScheduleClassesPanel {
    Q_OBJECT
public:
    struct Args {
        std::function<void()> onBack;  // the stack's close action
        std::function<void(bool ok, const QString& message)> onResult;
        QString memberNames;  // "张三、李四"
        QList<ScheduleRowsController::Enrolment> classesModelList;
        BoundController<MultipleScheduleClassesController> controller;  // put by the opener, removed with the dialog
        // The dialog's opening: its save is sent for it, and goes with it.
        Opening* opening = nullptr;
    };
    explicit MultipleScheduleClassesDialog(Args args, QWidget* parent = nullptr);

    MultipleScheduleClassesController* controller() const { return _controller; }

protected:
    void confirm() override;

private:
    Args _args;
    BoundController<MultipleScheduleClassesController> _controller;
};
