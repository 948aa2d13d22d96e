/*
 * Builds the form of the word plan and keeps it in step with its controller. A pick or tap goes to
 * a choose or toggle method of the controller; the observables that change there run the redraw
 * methods, which fill the fields again from the controller's state. Nothing chosen is kept in the
 * dialog itself, so a change the controller makes on its own reaches the screen by the same path.
 * The form has to be built before the subscriptions, because subscribing also draws every part
 * once. Confirming leaves the checks to the controller and deals with its refusal here.
 */
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_dialog.h"

#include "common/widget/opening.h"
#include "common/screen_util.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_controller.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_style.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_chip_wrap.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_rows.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_summary.h"
#include "common/widget/calendar_select_pop.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "common/widget/members_select_pop.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ScheduleWordStyle;

// The controller is moved out of `_args`, which works because `_args` is declared, and so
// initialised, before `_controller`. From here on `_args.controller` is spent; use `_controller`.
ScheduleClassesWordDialog::ScheduleClassesWordDialog(Args args, QWidget* parent)
    : WordPlanPanel(parent),
      _args(std::move(args)),
      _controller(std::move(_args.controller)) {
    setObjectName(QStringLiteral("ScheduleClassesWordDialog"));
    // An absent enrolment becomes an empty one, so that the dereference below and the controller's
    // reset both get a real object.
    if (!_args.enrolment) _args.enrolment = std::make_shared<model::applied_classes_word_model::MemberEnrollWordData>();
    const auto& order = *_args.enrolment;

    QWidget* bar = buildBar(QStringLiteral("排课  ") + _args.memberName, [this] {
        if (_args.onBack) _args.onBack();
    });
    // buildForm() runs while these arguments are evaluated, so the drop-downs, date fields and
    // chips exist once this call returns. A trial value of exactly 1 turns the trial flag on; an
    // absent order date is passed as empty text.
    WordPlanRows::layOut(this, _sized, bar, order.trial == 1, order.beginDate.value_or(QString()),
                         order.endDate.value_or(QString()), buildForm(), [this] { confirm(); }, _summary, _confirm);

    // Subscribed before initData(), so that the changes made by its reset and by the filter it
    // loads are drawn.
    subscribe();
    _controller->initData(_args.enrolment);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &ScheduleClassesWordDialog::applySizes);
}

// Runs once at the end of construction and again after each change of the screen units. setArgs()
// is given widths already scaled, so a new scale reaches the fields by handing them their
// arguments again. The chip wraps are left out because they follow the screen units themselves.
void ScheduleClassesWordDialog::applySizes() {
    _sized.apply();
    // The drop-downs and date fields take their widths from here.
    redrawStages();
    redrawVersions();
    redrawDates();
}

QWidget* ScheduleClassesWordDialog::buildForm() {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("wordPlanForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _stage = new MembersSelectPop({.maxWidth = kSelectWidth.scaled()});
    _stage->setObjectName(QStringLiteral("stageSelect"));
    column->addWidget(WordPlanRows::formLine(_sized, kStageLabel, WordPlanRows::leftAligned({_stage}), false, form));
    _version = new MembersSelectPop({.maxWidth = kSelectWidth.scaled(), .isWord = true});
    _version->setObjectName(QStringLiteral("versionSelect"));
    column->addWidget(WordPlanRows::formLine(_sized, kVersionLabel, WordPlanRows::leftAligned({_version}), false, form));
    // The chip's position is used as the index into the controller's textbooks, which holds
    // because redrawTextbooks() adds one chip per textbook in list order.
    _textbooks = new WordPlanChipWrap(kTextbookChipWidth, [this](int i) {
        if (_controller) _controller->toggleTextbook(i);
    });
    _textbooks->setObjectName(QStringLiteral("textbookChips"));
    column->addWidget(WordPlanRows::formLine(_sized, kTextbookLabel, _textbooks, true, form));

    _start = new CalendarSelectPop({.fieldWidth = kDateWidth.scaled()});
    _start->setObjectName(QStringLiteral("startField"));
    _end = new CalendarSelectPop({.fieldWidth = kDateWidth.scaled()});
    _end->setObjectName(QStringLiteral("endField"));
    column->addWidget(
        WordPlanRows::formLine(_sized, kPeriodLabel, WordPlanRows::leftAligned({_start, WordPlanRows::dash(nullptr), _end}), false, form));
    _weekdays = new WordPlanChipWrap(kScheduleWeekdayWidth, [this](int i) {
        if (_controller) _controller->toggleWeekday(i);
    });
    _weekdays->setObjectName(QStringLiteral("weekdayChips"));
    column->addWidget(WordPlanRows::formLine(_sized, kWeekdayLabel, _weekdays, true, form));
    column->addStretch(1);
    return form;
}

// The widgets must exist by now, as the calls at the end draw at once. The stage and version
// fields listen to both their list and their index, since the text shown depends on the two
// together.
void ScheduleClassesWordDialog::subscribe() {
    ScheduleClassesWordController& c = *_controller;
    // The three counts share one redraw that reads them all afresh. With `this` as the context, Qt
    // drops the connections when the dialog is destroyed.
    for (const ObservableNotifier* n : {c.totalWords.notifier(), c.studyDays.notifier(), c.wordsPerStudyDay.notifier()})
        connect(n, &ObservableNotifier::changed, this, [this] { redrawSummary(); });
    c.stages.subscribe(this, [this] { redrawStages(); });
    c.stageIndex.subscribe(this, [this] { redrawStages(); });
    c.versions.subscribe(this, [this] { redrawVersions(); });
    c.versionIndex.subscribe(this, [this] { redrawVersions(); });
    c.textbooks.subscribe(this, [this] { redrawTextbooks(); });
    c.startDate.subscribe(this, [this] { redrawDates(); });
    c.endDate.subscribe(this, [this] { redrawDates(); });
    c.weekModelList.subscribe(this, [this] { redrawWeekdays(); });
    // Draws what the controller holds already, without waiting for a first change.
    redrawSummary();
    redrawStages();
    redrawVersions();
    redrawTextbooks();
    redrawDates();
    redrawWeekdays();
}

void ScheduleClassesWordDialog::redrawSummary() {
    if (!_controller) return;
    _summary->setNumbers(_controller->totalWords(), _controller->studyDays(), _controller->wordsPerStudyDay());
}

// Expects a controller; the callers check for one first.
QString ScheduleClassesWordDialog::stageText() const {
    const int i = _controller->stageIndex();
    // List and index are separate observables, so a redraw can come between their changes and meet
    // an index that does not fit the list. With 2 stages an index of 2 shows the prompt instead of
    // reading past the end, as does -1, which stands for no choice.
    if (i < 0 || i >= _controller->stages.size()) return kNoStage;
    const auto& name = _controller->stages[i].name;
    return name && !name->isEmpty() ? *name : kNoStage;
}

QString ScheduleClassesWordDialog::versionText() const {
    const int i = _controller->versionIndex();
    if (i < 0 || i >= _controller->versions.size()) return kNoVersion;
    const auto& name = _controller->versions[i].name;
    // An option without a name shows the prompt here, although the open list shows it through
    // optionName().
    return name && !name->isEmpty() ? *name : kNoVersion;
}

void ScheduleClassesWordDialog::redrawStages() {
    if (!_controller) return;
    // The field shows the controller's choice, also one the filter reply made.
    _stage->setPickedText(QString());
    // The row callback checks the controller and the list's length again on each call, because it
    // is kept by the field and the list may have become shorter since this redraw.
    _stage->setArgs({.itemText = [this](int i) {
                         return _controller && i < _controller->stages.size()
                                    ? ScheduleClassesWordController::optionName(_controller->stages[i])
                                    : QString();
                     },
                     .text = stageText(),
                     .itemCount = int(_controller->stages.size()),
                     .onSelect =
                         [this](int i) {
                             if (!_controller) return QString();
                             // The choice comes first, so that the text returned below is that of
                             // the new stage. chooseStage() may already have redrawn this field
                             // through the subscriptions by the time it returns.
                             _controller->chooseStage(i);
                             return stageText();
                         },
                     .selectIndex = _controller->stageIndex(),
                     .maxWidth = kSelectWidth.scaled()});
}

void ScheduleClassesWordDialog::redrawVersions() {
    if (!_controller) return;
    _version->setArgs({.itemText = [this](int i) {
                           return _controller && i < _controller->versions.size()
                                      ? ScheduleClassesWordController::optionName(_controller->versions[i])
                                      : QString();
                       },
                       .text = versionText(),
                       .itemCount = int(_controller->versions.size()),
                       .onSelect =
                           [this](int i) {
                               if (!_controller) return QString();
                               // As with the stage, the version is chosen before its text is read.
                               _controller->chooseVersion(i);
                               return versionText();
                           },
                       .selectIndex = _controller->versionIndex(),
                       .maxWidth = kSelectWidth.scaled(),
                       .isWord = true});
    _version->update();
}

void ScheduleClassesWordDialog::redrawTextbooks() {
    if (!_controller) return;
    QList<WordPlanChipWrap::Chip> chips;
    // Every textbook gets a chip, also one without a name or id, as leaving one out would shift
    // the positions that taps report. A missing `isSelect` draws as off.
    for (const auto& t : _controller->textbooks)
        chips.append({ScheduleClassesWordController::optionName(t), t.isSelect.value_or(false)});
    _textbooks->setChips(chips);
}

void ScheduleClassesWordDialog::redrawWeekdays() {
    if (!_controller) return;
    redrawWeekdayChips(_controller->weekModelList.items());
}

void ScheduleClassesWordDialog::redrawDates() {
    if (!_controller) return;
    // Both fields are filled by this one helper. Its inner callbacks outlive it, so they take
    // `isStart` by value and hold no reference to its locals.
    const auto field = [this](CalendarSelectPop* pop, bool isStart) {
        const std::optional<QDate> date = isStart ? _controller->startDate() : _controller->endDate();
        pop->setArgs({.fieldWidth = kDateWidth.scaled(),
                      .focusDay = date,
                      .selectDay = date,
                      .onSelect =
                          [this, isStart](QDate day) {
                              if (!_controller) return;
                              if (isStart) _controller->chooseStartDate(day);
                              else _controller->chooseEndDate(day);
                          },
                      .fieldText =
                          [this, isStart] {
                              // The date is read from the controller when the text is asked for,
                              // not taken from `date` above, so the field does not keep an
                              // outdated day.
                              if (!_controller) return QString();
                              return ScheduleClassesWordController::obtainDateText(
                                  isStart ? _controller->startDate() : _controller->endDate());
                          }});
        pop->update();
    };
    field(_start, true);
    field(_end, false);
}

// Ends in one of two ways: a refusal is shown here at once, and `onResult` is not called for it;
// otherwise the request's reply is passed on through `onResult`.
void ScheduleClassesWordDialog::confirm() {
    if (!_controller) return;
    // The opener hears of the answer also once the panel has gone.
    const auto report = [onResult = _args.onResult](bool ok, const QString& text) {
        if (onResult) onResult(ok, text);
    };
    const std::optional<QString> refusal = _controller->submitLesson({
        .onSuccess = [report] { report(true, QString()); },
        .onError = [report](const QString& message) { report(false, message); },
        .context = _args.opening,
    });
    // Over the panel's own page area: the default one may be gone by now.
    if (refusal) MemberDialogManager::instance().showToast(false, *refusal, {.context = WordPlanRows::pageAreaOf(this)});
}
