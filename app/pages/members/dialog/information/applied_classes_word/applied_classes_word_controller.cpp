/*
 * Loads the member's word-course enrolments and trainings, and carries out the tab's actions on a
 * package or plan: generating a list, checking the stage test and changing a plan's status. Each
 * reply may come after the tab has gone, so callbacks hold the controller through a QPointer and,
 * where the outcome must still be told, a copy of the page area. A successful generation goes
 * through refreshData(), which reloads both lists, selects the same package again and arms the
 * scroll offset for one restore.
 */
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_controller.h"

#include "common/widget/opening.h"
#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"
#include "pages/members/dialog/information/applied_classes_word/plan_status_queue.h"
#include "pages/members/dialog/information/applied_classes_word/widget/qr_code_dialog.h"
#include "pages/members/dialog/information/applied_classes_word/word_file_names.h"
#include "pages/members/dialog/information/member_records_load.h"
#include "pages/members/provider/member_dialog_manager.h"

#include <QPointer>

using model::applied_classes_word_model::AppliedClassesWordModelData;

namespace {
// An absent or non-text "errmsg" gives an empty string. The outcome has to be a JSON object, as
// value() throws on anything else.
QString errmsgOf(const Json& outcome) {
    const Json text = outcome.value("errmsg", Json());
    return text.is_string() ? QString::fromStdString(text.get<std::string>()) : QString();
}
}

AppliedClassesWordController::AppliedClassesWordController(QObject* parent)
    : Controller(parent),
      _loadEnrolments(new LatestCall(QStringLiteral("memberEnrollWordList"), this)),
      _loadTrainings(new LatestCall(QStringLiteral("memberEnrollTrainList"), this)),
      _loadFilter(new LatestCall(QStringLiteral("memberEnrollTrainFilter"), this)),
      _statusQueue(new PlanStatusQueue(this)) {}

AppliedClassesWordController::~AppliedClassesWordController() {
    // The marks tapped before the tab went still go out, and a refusal is
    // still told, over the page area.
    if (_pageArea) _statusQueue->finishUnder(_pageArea);
}

// The offset is zeroed and recording switched on again, since onClose() switches it off. The
// member is stored before the two loads, which take its id.
void AppliedClassesWordController::initMem(Member shown) {
    _recordedOffset = 0;
    _recordingOffset = true;
    member = std::move(shown);
    getData();
    getTrainList();
}

// Offsets that arrive after onClose() are dropped, so the last one recorded while the tab was open
// is kept.
void AppliedClassesWordController::recordOffset(double offset) {
    if (_recordingOffset) _recordedOffset = offset;
}

// Gives the offset once per refreshData(): the first call after it returns the offset and disarms,
// and the next returns nullopt.
std::optional<double> AppliedClassesWordController::takeRestore() {
    if (!_restoreArmed) return std::nullopt;
    _restoreArmed = false;
    return _recordedOffset;
}

void AppliedClassesWordController::getData(bool isGenerate, Package selectPackage) {
    // Cleared before the call, so a failed or malformed reply leaves the list empty rather than
    // showing the old enrolments.
    enrolments.clear();
    const qint64 id = member && member->id ? *member->id : 0;
    QPointer<AppliedClassesWordController> self(this);
    member_records::sendLogged(_loadEnrolments, Json{{"id", id}}, [self, isGenerate, selectPackage](const Json& outcome) {
        if (!self || isErrorOutcome(outcome)) return;
        try {
            self->enrolments.assign(AppliedClassesWordModelData::fromJson(outcome).list);
        } catch (const std::exception&) {
            return;  // a reply of another shape reads as none
        }
        // Runs after assign() because it marks the packages now in `enrolments`; the old ones are
        // gone.
        self->selectPackages(isGenerate, selectPackage);
    });
}

// Marks one package in each enrolment that has any. With packages 5, 8 and 9 and `selectPackage`
// 8, package 8 is marked; an enrolment without an 8 falls back to its first. Packages are matched
// by id because a reload makes new objects, and the check that the id is present keeps two absent
// ids from counting as equal.
void AppliedClassesWordController::selectPackages(bool isGenerate, const Package& selectPackage) {
    for (const Enrolment& enrolment : enrolments) {
        if (!enrolment || !enrolment->packages || enrolment->packages->isEmpty()) continue;
        Package match;
        if (selectPackage && selectPackage->id)
            for (const Package& package : *enrolment->packages)
                if (package && package->id == selectPackage->id) match = package;
        if (match) {
            match->isSelect = true;
            // A fresh list for the package, shown from its newest plan.
            if (isGenerate) match->planScroll = kPlanScrollToEnd;
        } else if (const Package& first = enrolment->packages->first()) {
            first->isSelect = true;
        }
    }
    // The marks are set inside the package objects, which the list can't notice, so its
    // subscribers are told by hand.
    enrolments.refresh();
}

void AppliedClassesWordController::refreshData(Package package, bool isGenerate) {
    getData(isGenerate, package);
    getTrainList();
    // Armed only here, so a first load through initMem() doesn't ask for a restore by itself.
    _restoreArmed = true;
}

void AppliedClassesWordController::showToast(bool success, const QString& text) {
    MemberDialogManager::instance().showToast(success, text, {.context = _pageArea});
}

void AppliedClassesWordController::getLearnPlan(QWidget* context, const Package& package) {
    if (!package) return;
    const Json param{{"plan_id", package->id.value_or(0)}};
    // The tab's opening, kept by the page area (or the window's session),
    // so that the outcome is told however the user went on; it opens and
    // closes nothing. The tab, kept behind a dialog of its own ("生成练习")
    // or still shown, reloads.
    Opening* shown = Opening::whileShown(context, nullptr, _pageArea ? _pageArea.data() : static_cast<QObject*>(this));
    QPointer<AppliedClassesWordController> self(this);
    // The page area is copied into the callback because the outcome is told even when the
    // controller is gone; the reload needs `self` and is skipped then.
    agent().call(QStringLiteral("memberEnrollXueanGenerate"), param, shown,
                 [self, package, param, area = _pageArea](const QString&, const Json& outcome) {
                     debugLine(QStringLiteral("接口数据："), outcome);
                     debugLine(QStringLiteral("请求数据："), param);
                     const bool ok = !isErrorOutcome(outcome);
                     if (!ok) debugLine(QStringLiteral("接口错误："), errmsgOf(outcome));
                     MemberDialogManager::instance().showLateToast(ok, ok ? QStringLiteral("已生成") : errmsgOf(outcome),
                                                                   area);
                     // Passing true makes selectPackages() scroll the package to its newest plan.
                     // A failure reloads nothing and leaves the lists as they are.
                     if (ok && self) self->refreshData(package, true);
                 });
}

void AppliedClassesWordController::checkLearnPlanTest(QWidget* context, const Package& package) {
    if (!package) return;
    // Taken at the tap: the stage test opens over the tab only while the
    // user is still on it; a refusal is told either way.
    Opening* shown = Opening::whileShown(context);
    QPointer<AppliedClassesWordController> self(this);
    const Json param{{"plan_id", package->id.value_or(0)}};
    // Shared by both reply handlers below, so the outcome is logged and a refusal told in the same
    // way whether or not the dialog may still open.
    const auto told = [self, param](const Json& outcome) {
        debugLine(QStringLiteral("接口数据："), outcome);
        debugLine(QStringLiteral("请求数据："), param);
        if (isErrorOutcome(outcome) && self) self->showToast(false, errmsgOf(outcome));
    };
    agent().call(QStringLiteral("MemberEnrollXueanCheck"), param, shown,
                 Opening::reply<const QString&, const Json&>(
                     shown,
                     [self, shown, told, context, package](const QString&, const Json& outcome) {
                         shown->close();
                         told(outcome);
                         if (!self || isErrorOutcome(outcome)) return;
                         // A field that is absent or of another type falls back to 0 or an empty
                         // text, so an odd reply still opens the dialog.
                         const Json done = outcome.is_object() ? outcome.value("is_done", Json(0)) : Json(0);
                         const Json url = outcome.is_object() ? outcome.value("code_url", Json("")) : Json("");
                         self->toShowLearnPlanTestDialog(
                             context, package, done.is_number_integer() ? done.get<int>() : 0,
                             url.is_string() ? QString::fromStdString(url.get<std::string>()) : QString());
                     },
                     [told](const QString&, const Json& outcome) { told(outcome); }));
}

// At most one stage test is open per package: the package id is the key, and a second call while
// that opening is open does nothing. Packages without an id share the key "0".
void AppliedClassesWordController::toShowLearnPlanTestDialog(QWidget* context, const Package& package, int isDone,
                                                             const QString& codeUrl) {
    if (!package) return;
    const QString key = QString::number(package->id.value_or(0));
    if (Opening::isOpen(_stageTests.value(key))) return;
    const QString name = member ? member->name.value_or(QString()) : QString();
    QPointer<AppliedClassesWordController> self(this);
    auto* opening = new Opening(this);
    _stageTests.insert(key, opening);
    // Held weakly because the dialog's callbacks may run after the opening has been deleted.
    const auto close = [opening = QPointer<Opening>(opening)] {
        if (opening) opening->close();
    };
    showQRCodeDialog({
        .onClose = close,
        .entryReceiver = [opening](const OverlayEntry& entry) { opening->own(entry); },
        .codeUrl = codeUrl,
        .context = context,
        .onGenerate =
            [self, package, close] {
                // The dialog is closed before the reload. refreshData() gets no `isGenerate` here,
                // in contrast to getLearnPlan().
                close();
                if (self) self->refreshData(package);
            },
        .isDone = isDone,
        .onSave =
            [self, codeUrl, name] {
                // The picture is saved under a name made from the member's name as it was when the
                // dialog opened.
                if (self) self->processPickDirectory({codeUrl}, {word_file_names::stageTestPicture(name)});
            },
        .title = name + QStringLiteral("的阶段测试"),
    });
}

void AppliedClassesWordController::modifyLearnPlanStatus(const Package& package, const Plan& plan, int status,
                                                        int previous, QWidget* context) {
    if (!plan) return;
    // The tab's opening, kept by the page area: a refusal after the tab
    // went is still told there.
    Opening* shown = Opening::whileShown(context, nullptr, _pageArea ? _pageArea.data() : static_cast<QObject*>(this));
    QPointer<AppliedClassesWordController> self(this);
    // The queue takes the previous status before the new one, the reverse of this method's own
    // order. Both are ints, so the compiler won't notice a swap.
    _statusQueue->send(package, plan, previous, status,
                       Opening::reply<const QString&>(
                           shown,
                           [self](const QString& message) {
                               if (!self) return;
                               self->showToast(false, message);
                               // The list is refreshed before the signal goes out, so listeners to
                               // planStatusUndone() find the views already told of the change.
                               self->enrolments.refresh();
                               Q_EMIT self->planStatusUndone();
                           },
                           [self, area = _pageArea](const QString& message) {
                               // The toast comes before the `self` check because it needs only the
                               // page area, while the refresh needs a living controller.
                               MemberDialogManager::instance().showLateToast(false, message, area);
                               // A tab kept behind another shows the plan set back.
                               if (!self) return;
                               self->enrolments.refresh();
                               Q_EMIT self->planStatusUndone();
                           }),
                       shown);
}

// Works like getData() but sends the id as "member_id" and expects a bare array; a reply of
// another kind leaves the list empty.
void AppliedClassesWordController::getTrainList() {
    trainings.clear();
    const qint64 id = member && member->id ? *member->id : 0;
    QPointer<AppliedClassesWordController> self(this);
    member_records::sendLogged(_loadTrainings, Json{{"member_id", id}}, [self](const Json& outcome) {
        if (!self || isErrorOutcome(outcome) || !outcome.is_array()) return;
        for (const Json& item : outcome) {
            // The try is inside the loop so that one bad element costs only itself: of three
            // elements with a malformed second, two are added.
            try {
                self->trainings.append(std::make_shared<model::train_list_model::Train>(
                    model::train_list_model::Train::fromJson(item)));
            } catch (const std::exception&) {
                // An element of another shape is left out.
            }
        }
    });
}

void AppliedClassesWordController::onClose() {
    _recordingOffset = false;
    // std::exchange empties the map before the first close, so anything a close does to
    // `_stageTests` can't disturb this loop. An opening that is already deleted reads as null and
    // is skipped.
    for (const QPointer<Opening>& stageTest : std::exchange(_stageTests, {}))
        if (stageTest) stageTest->close();
}
