/*
 * Sets up the shared scheduling panel for a batch and reports the outcome of its save through
 * onResult.
 */
#include "pages/members/dialog/multiple_schedule_classes/multiple_schedule_classes_dialog.h"

#include "common/widget/opening.h"

// The controller is moved out of _args, which works because _args is declared, and so initialised,
// before it. An empty list gets one blank model, so first() below is valid.
MultipleScheduleClassesDialog::MultipleScheduleClassesDialog(Args args, QWidget* parent)
    : ScheduleClassesPanel(parent),
      _args(std::move(args)),
      _controller(std::move(_args.controller)) {
    setObjectName(QStringLiteral("MultipleScheduleClassesDialog"));
    if (_args.classesModelList.isEmpty())
        _args.classesModelList.append(std::make_shared<model::applied_classes_model::AppliedClassesModel>());
    // Set before build, so the panel is built with its course already in place.
    _controller->classesModel = _args.classesModelList.first();
    build(_controller, {.title = QStringLiteral("批量排课  ") + _args.memberNames, .showDeadline = false}, [this] {
        if (_args.onBack) _args.onBack();
    });
    _controller->initData(_args.classesModelList);
}

void MultipleScheduleClassesDialog::confirm() {
    if (!_controller) return;
    // The callbacks copy onResult instead of capturing this, so they do not touch the dialog when
    // the reply comes.
    _controller->submitLesson({
        .onSuccess =
            [onResult = _args.onResult] {
                if (onResult) onResult(true, QString());
            },
        .onError =
            [onResult = _args.onResult](const QString& message) {
                if (onResult) onResult(false, message);
            },
        .context = _args.opening,
    });
}
