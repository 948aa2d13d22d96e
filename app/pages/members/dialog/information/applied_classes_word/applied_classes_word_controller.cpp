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
      _statusQueue(new PlanStatusQueue(
          [this](const QString& message) {
              showToast(false, message);
              enrolments.refresh();
              Q_EMIT planStatusUndone();
          },
          this)) {}

AppliedClassesWordController::~AppliedClassesWordController() = default;

void AppliedClassesWordController::initMem(Member shown) {
    _recordedOffset = 0;
    _recordingOffset = true;
    member = std::move(shown);
    getData();
    getTrainList();
}

void AppliedClassesWordController::recordOffset(double offset) {
    if (_recordingOffset) _recordedOffset = offset;
}

std::optional<double> AppliedClassesWordController::takeRestore() {
    if (!_restoreArmed) return std::nullopt;
    _restoreArmed = false;
    return _recordedOffset;
}

void AppliedClassesWordController::getData(bool isGenerate, Package selectPackage) {
    // The stage tests of the packages about to go would stay up over the new ones.
    _stageTests.closeAll();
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
        self->selectPackages(isGenerate, selectPackage);
    });
}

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
    enrolments.refresh();
}

void AppliedClassesWordController::refreshData(Package package, bool isGenerate) {
    getData(isGenerate, package);
    getTrainList();
    _restoreArmed = true;
}

void AppliedClassesWordController::showToast(bool success, const QString& text) {
    MemberDialogManager::instance().showToast(success, text, {.context = _pageArea});
}

void AppliedClassesWordController::getLearnPlan(const Package& package) {
    if (!package) return;
    const Json param{{"plan_id", package->id.value_or(0)}};
    agent().call(QStringLiteral("memberEnrollXueanGenerate"), param, this,
                 [this, package, param](const QString&, const Json& outcome) {
                     debugLine(QStringLiteral("接口数据："), outcome);
                     debugLine(QStringLiteral("请求数据："), param);
                     if (isErrorOutcome(outcome)) {
                         const QString text = errmsgOf(outcome);
                         showToast(false, text);
                         debugLine(QStringLiteral("接口错误："), text);
                         return;
                     }
                     showToast(true, QStringLiteral("已生成"));
                     refreshData(package, true);
                 });
}

void AppliedClassesWordController::checkLearnPlanTest(QWidget* context, const Package& package) {
    if (!package) return;
    // Taken at the tap: the stage test opens over the tab only while the
    // user is still on it.
    QPointer<Opening> shown = Opening::whileShown(context);
    const Json param{{"plan_id", package->id.value_or(0)}};
    agent().call(QStringLiteral("MemberEnrollXueanCheck"), param, this,
                 [this, shown, context, package, param](const QString&, const Json& outcome) {
                     const bool onTab = Opening::isOpen(shown);
                     if (shown) shown->close();
                     debugLine(QStringLiteral("接口数据："), outcome);
                     debugLine(QStringLiteral("请求数据："), param);
                     if (isErrorOutcome(outcome)) {
                         showToast(false, errmsgOf(outcome));
                         return;
                     }
                     const Json done = outcome.is_object() ? outcome.value("is_done", Json(0)) : Json(0);
                     const Json url = outcome.is_object() ? outcome.value("code_url", Json("")) : Json("");
                     // The tab was left while the service answered: nothing opens.
                     if (!onTab) return;
                     toShowLearnPlanTestDialog(context, package, done.is_number_integer() ? done.get<int>() : 0,
                                                     url.is_string() ? QString::fromStdString(url.get<std::string>())
                                                                     : QString());
                 });
}

void AppliedClassesWordController::toShowLearnPlanTestDialog(QWidget* context, const Package& package, int isDone,
                                                             const QString& codeUrl) {
    if (!package) return;
    const QString key = QString::number(package->id.value_or(0));
    if (!_stageTests.entry(key).isNull()) return;
    const QString name = member ? member->name.value_or(QString()) : QString();
    QPointer<AppliedClassesWordController> self(this);
    const auto close = _stageTests.closer(key);
    showQRCodeDialog({
        .onClose = close,
        .entryReceiver = _stageTests.receiver(key),
        .codeUrl = codeUrl,
        .context = context,
        .onGenerate =
            [self, package, close] {
                close();
                if (self) self->refreshData(package);
            },
        .isDone = isDone,
        .onSave =
            [self, codeUrl, name] {
                if (self) self->processPickDirectory({codeUrl}, {word_file_names::stageTestPicture(name)});
            },
        .title = name + QStringLiteral("的阶段测试"),
    });
}

void AppliedClassesWordController::modifyLearnPlanStatus(const Package& package, const Plan& plan, int status,
                                                        int previous) {
    if (!plan) return;
    _statusQueue->send(package, plan, previous, status);
}

void AppliedClassesWordController::getTrainList() {
    trainings.clear();
    const qint64 id = member && member->id ? *member->id : 0;
    QPointer<AppliedClassesWordController> self(this);
    member_records::sendLogged(_loadTrainings, Json{{"member_id", id}}, [self](const Json& outcome) {
        if (!self || isErrorOutcome(outcome) || !outcome.is_array()) return;
        for (const Json& item : outcome) {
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
    _stageTests.closeAll();
}
