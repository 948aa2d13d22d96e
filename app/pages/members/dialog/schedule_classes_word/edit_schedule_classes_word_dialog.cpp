/*
 * Builds the editing panel and ties its widgets to the controller in a loop: a click or a picked
 * day calls the controller, the controller changes its observables, and the subscriptions redraw
 * the widgets from them. No widget keeps plan data of its own to be read back. The constructor's
 * order matters: the form is built first, then subscribed, and only then is the plan requested.
 * Confirming goes through the controller's wordUpdate, whose refusal comes back at once and whose
 * answer comes later through callbacks.
 */
#include "pages/members/dialog/schedule_classes_word/edit_schedule_classes_word_dialog.h"

#include "common/screen_util.h"
#include "common/widget/custom_toast.h"
#include "pages/members/dialog/schedule_classes_word/edit_schedule_classes_word_controller.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_style.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_chip_wrap.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_rows.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_summary.h"
#include "common/widget/calendar_select_pop.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_count.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace ScheduleWordStyle;

// The controller is moved out of _args, so only _controller may be used from here on. This relies
// on _args being declared before _controller in the class, since members are initialised in that
// order.
EditScheduleClassesWordDialog::EditScheduleClassesWordDialog(Args args, QWidget* parent)
    : WordPlanPanel(parent),
      _args(std::move(args)),
      _controller(std::move(_args.controller)) {
    setObjectName(QStringLiteral("EditScheduleClassesWordDialog"));
    // `plan` below refers into this object, and initData receives the same one, so a null package
    // must be replaced before either uses it.
    if (!_args.package) _args.package = std::make_shared<model::applied_classes_word_model::Packages>();
    const auto& plan = *_args.package;

    QWidget* bar = buildBar(QStringLiteral("修改排课  ") + _args.memberName, [this] {
        if (_args.onBack) _args.onBack();
    });
    // buildForm runs as an argument of this call and creates the labels, chips and end field.
    // subscribe and applySizes use them without a check, so both must stay below. The dates passed
    // here are those of the package, not of the plan still to be loaded.
    WordPlanRows::layOut(this, _sized, bar, plan.trial == 1, plan.beginDate.value_or(QString()),
                         plan.endDate.value_or(QString()), buildForm(), [this] { confirm(); }, _summary, _confirm);

    // Subscribed before the load is started, so no change made by its reply can be missed.
    subscribe();
    _controller->initData(_args.package);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &EditScheduleClassesWordDialog::applySizes);
}

void EditScheduleClassesWordDialog::applySizes() {
    _sized.apply();
    // A minimum, not a fixed height: an empty label still takes the height of a chip, and a
    // wrapped text may grow beyond it. The value is in pixels of the current scale and so has to
    // be set again after each screen change.
    for (QLabel* label : {_stage, _version, _chosen}) label->setMinimumHeight(kChip.height.px());
    // The end field takes its width from here.
    redrawEnd();
}

QWidget* EditScheduleClassesWordDialog::buildForm() {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("wordPlanForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Makes the labels for values that staff can only read. They start empty and get their text
    // from redrawTexts.
    const auto fixedText = [this](const char* name) {
        QLabel* label = WordPlanRows::text(_sized, QString(), nullptr);
        label->setObjectName(QString::fromUtf8(name));
        label->setWordWrap(true);
        return label;
    };
    _stage = fixedText("stageText");
    column->addWidget(WordPlanRows::formLine(_sized, kEditStageLabel, _stage, true, form));
    _version = fixedText("versionText");
    column->addWidget(WordPlanRows::formLine(_sized, kVersionLabel, _version, true, form));
    _chosen = fixedText("chosenTextbooksText");
    column->addWidget(WordPlanRows::formLine(_sized, kChosenTextbooksLabel, _chosen, true, form));
    // The controller is tested when the click happens, not when the form is built, so a click that
    // comes after the controller has gone does nothing.
    _textbooks = new WordPlanChipWrap(kTextbookChipWidth, [this](int i) {
        if (_controller) _controller->toggleTextbook(i);
    });
    _textbooks->setObjectName(QStringLiteral("textbookChips"));
    column->addWidget(WordPlanRows::formLine(_sized, kTextbookLabel, _textbooks, true, form));

    _start = WordPlanRows::text(_sized, QString(), nullptr);
    _start->setObjectName(QStringLiteral("startText"));
    // Only the width is given here; the days and callbacks follow with the first redrawEnd.
    _end = new CalendarSelectPop({.fieldWidth = kDateWidth.scaled()});
    _end->setObjectName(QStringLiteral("endField"));
    column->addWidget(
        WordPlanRows::formLine(_sized, kPeriodLabel, WordPlanRows::leftAligned({_start, WordPlanRows::dash(nullptr), _end}), false, form));
    _weekdays = new WordPlanChipWrap(kEditWeekdayWidth, [this](int i) {
        if (_controller) _controller->toggleWeekday(i);
    });
    _weekdays->setObjectName(QStringLiteral("weekdayChips"));
    column->addWidget(WordPlanRows::formLine(_sized, kWeekdayLabel, _weekdays, true, form));
    // The stretch takes the spare height, which keeps the lines together at the top.
    column->addStretch(1);
    return form;
}

void EditScheduleClassesWordDialog::subscribe() {
    EditScheduleClassesWordController& c = *_controller;
    // The lambdas capture the panel and not the local reference `c`, and each redraw tests
    // _controller for itself. One user action can change several of these numbers and so redraw
    // the summary more than once.
    for (const ObservableNotifier* n : {c.totalWords.notifier(), c.studyDays.notifier(), c.wordsPerStudyDay.notifier()})
        connect(n, &ObservableNotifier::changed, this, [this] { redrawSummary(); });
    // endText is not among these, because the end field is drawn from endDate.
    for (const ObservableNotifier* n : {c.packageInfo.notifier(), c.categoryNames.notifier(), c.startText.notifier()})
        connect(n, &ObservableNotifier::changed, this, [this] { redrawTexts(); });
    c.categories.subscribe(this, [this] { redrawTextbooks(); });
    c.endDate.subscribe(this, [this] { redrawEnd(); });
    c.weekModelList.subscribe(this, [this] { redrawWeekdays(); });
    // The first drawing shows the state from before the load, so that no widget waits for a change
    // to get its content.
    redrawSummary();
    redrawTexts();
    redrawTextbooks();
    redrawEnd();
    redrawWeekdays();
}

void EditScheduleClassesWordDialog::redrawSummary() {
    if (!_controller) return;
    // The three numbers are passed together whichever of them changed, so the summary line is
    // always drawn from the controller's current values.
    _summary->setNumbers(_controller->totalWords(), _controller->studyDays(), _controller->wordsPerStudyDay());
}

void EditScheduleClassesWordDialog::redrawTexts() {
    if (!_controller) return;
    _stage->setText(_controller->packageText("stage"));
    _version->setText(_controller->packageText("name"));
    _chosen->setText(_controller->categoryNames());
    _start->setText(_controller->startText());
}

void EditScheduleClassesWordDialog::redrawTextbooks() {
    if (!_controller) return;
    QList<WordPlanChipWrap::Chip> chips;
    // One chip per textbook in list order, including those without a name, because toggleTextbook
    // takes the chip's position as the index into categories.
    for (const auto& t : _controller->categories)
        chips.append({t.name && !t.name->isEmpty() ? *t.name : QStringLiteral("--"), t.isSelect.value_or(false)});
    _textbooks->setChips(chips);
}

void EditScheduleClassesWordDialog::redrawWeekdays() {
    if (!_controller) return;
    redrawWeekdayChips(_controller->weekModelList.items());
}

void EditScheduleClassesWordDialog::redrawEnd() {
    if (!_controller) return;
    // With today at 10 June, an end of 20 June opens the calendar on 20 June. An end of 1 June
    // opens it on 10 June but stays the selected day, and no end opens it on 10 June with nothing
    // selected.
    const std::optional<QDate> end = _controller->endDate();
    const QDate today = QDate::currentDate();
    // A plan that has ended opens its calendar on this month: nothing
    // before today can be picked anyway.
    const std::optional<QDate> focus = end && *end >= today ? end : std::optional<QDate>(today);
    // The arguments are replaced as a whole, since the width is a number already scaled and both
    // days are copies. This therefore has to run after a change of the end date as well as after a
    // change of screen scale.
    _end->setArgs({.fieldWidth = kDateWidth.scaled(),
                   .focusDay = focus,
                   .selectDay = end,
                   .onSelect =
                       [this](QDate day) {
                           if (_controller) _controller->chooseEndDate(day);
                       },
                   .fieldText =
                       [this] {
                           return _controller ? WordPlanCount::obtainDateText(_controller->endDate()) : QString();
                       }});
    _end->update();
}

void EditScheduleClassesWordDialog::confirm() {
    if (!_controller) return;
    // The answer may arrive after the panel was deleted. The QPointer is null by then and the
    // failure toast is skipped, where a captured `this` would dangle.
    QPointer<EditScheduleClassesWordDialog> self(this);
    const std::optional<QString> refusal = _controller->wordUpdate({
        .onSuccess =
            // The opener hears of the answer also once the panel has gone.
            [onResult = _args.onResult] {
                if (onResult) onResult(true, kUpdated);
            },
        .onError =
            [self](const QString&) {
                // The service's text is not shown: staff are told only that it failed.
                if (self) showCustomToast(self, kUpdateFailed, {.isError = true});
            },
    });
    // A refusal is known before wordUpdate returns, so `this` can be used directly. No refusal
    // means either that the request is on its way or that the weekdays were not loaded; neither
    // shows a toast here.
    if (refusal) showCustomToast(this, *refusal, {.isError = true});
}
