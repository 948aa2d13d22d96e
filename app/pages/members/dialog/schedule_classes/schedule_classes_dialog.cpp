/*
 * Binds the shared scheduling panel to the controller of a single enrolment. The constructor hands
 * over the enrolment, builds the widgets, subscribes and only then starts the load, whose result
 * arrives later and redraws the panel. A confirm sends an edit or an addition, depending on
 * whether lessons were loaded.
 */
#include "pages/members/dialog/schedule_classes/schedule_classes_dialog.h"

#include "common/widget/opening.h"

ScheduleClassesDialog::ScheduleClassesDialog(Args args, QWidget* parent)
    : ScheduleClassesPanel(parent),
      _args(std::move(args)),
      _controller(std::move(_args.controller)) {
    setObjectName(QStringLiteral("ScheduleClassesDialog"));
    if (!_args.classesModel) _args.classesModel = std::make_shared<model::applied_classes_model::AppliedClassesModel>();
    // Set before build(), which reads the course name, trial flag and deadline from the
    // controller's enrolment only once.
    _controller->classesModel = _args.classesModel;
    build(_controller, {.title = QStringLiteral("排课  ") + _args.memberName, .showDeadline = true}, [this] {
        if (_args.onBack) _args.onBack();
    });
    _controller->scheduleModel.subscribe(this, [this] { scheduleRedraw(choices | lessons | summary); });
    _controller->initData(_args.classesModel);
}

bool ScheduleClassesDialog::scheduled() const { return _controller && _controller->isSchedule(); }
QString ScheduleClassesDialog::scheduledVersion() const { return _controller ? _controller->scheduleModel().version : QString(); }
QString ScheduleClassesDialog::scheduledTerm() const { return _controller ? _controller->scheduleModel().term : QString(); }
QList<ScheduleRows::PastLesson> ScheduleClassesDialog::held() const {
    return _controller ? _controller->pastLessons : QList<ScheduleRows::PastLesson>();
}

void ScheduleClassesDialog::confirm() {
    if (!_controller) return;
    // The handlers copy onResult instead of capturing the dialog, so an answer can still be
    // reported after the dialog is gone.
    ScheduleClassesController::Handlers handlers{
        .onSuccess =
            [onResult = _args.onResult] {
                if (onResult) onResult(true, QString());
            },
        .onError =
            [onResult = _args.onResult](const QString& message) {
                if (onResult) onResult(false, message);
            },
        .context = _args.opening,
    };
    if (_controller->isSchedule()) _controller->editLesson(std::move(handlers));
    else _controller->submitLesson(std::move(handlers));
}
