#pragma once
// The side panel in which staff schedule the lessons of one enrolment. It
// owns a `ScheduleClassesController`: the opener registers it as the dialog
// is made, the dialog hands it the enrolment, and it is removed when the
// dialog goes. The dialog never closes itself: a confirm reports (true, "")
// or (false, message) through `onResult` and the opener decides, also when
// the answer comes after the dialog went (the opener's opening tells which).

#include "core/state/bound_controller.h"
#include "pages/members/dialog/schedule_classes/schedule_classes_controller.h"
#include "pages/members/dialog/schedule_classes/schedule_classes_panel.h"

#include <functional>

class Opening;

class ScheduleClassesDialog : public ScheduleClassesPanel {
    Q_OBJECT
public:
    struct Args {
        std::function<void()> onBack;  // the stack's close action
        std::function<void(bool ok, const QString& message)> onResult;
        QString memberName;
        ScheduleRowsController::Enrolment classesModel;
        BoundController<ScheduleClassesController> controller;  // put by the opener, removed with the dialog
        // The dialog's opening: its save is sent for it, and goes with it.
        Opening* opening = nullptr;
    };
    explicit ScheduleClassesDialog(Args args, QWidget* parent = nullptr);

    ScheduleClassesController* controller() const { return _controller; }

protected:
    bool scheduled() const override;
    QString scheduledVersion() const override;
    QString scheduledTerm() const override;
    QList<ScheduleRows::PastLesson> held() const override;
    void confirm() override;

private:
    Args _args;
    BoundController<ScheduleClassesController> _controller;
};
