#include "pages/store/store_controller.h"

#include "common/widget/custom_toast.h"
#include "common/widget/page_overlay_dialog.h"
#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"
#include "pages/store/add_lesson_preparation_account_dialog.h"
#include "pages/store/store_rules.h"

void StoreController::onInit() { getStoreDetail(); }

void StoreController::getStoreDetail() {
    partner = Partner{};
    subhead = QString();
    accounts.clear();
    agent().call(QStringLiteral("storeDetails"), Json::object(), this, [this](const QString&, const Json& outcome) {
        // A "partner" or "prepare" that is not a map ends the reading; what
        // was taken before it stays.
        try {
            applyDetails(outcome);
        } catch (const std::exception&) {
        }
    });
}

void StoreController::applyDetails(const Json& outcome) {
    // The debug line masks every "password" value of the accounts.
    debugLine(QStringLiteral("接口数据："), outcome);
    if (isErrorOutcome(outcome)) return;
    const Json& partnerJson = outcome.at("partner");
    model::decode::requireObject(partnerJson);
    partner = Partner::fromJson(partnerJson);
    const Json& prepareJson = outcome.at("prepare");
    model::decode::requireObject(prepareJson);
    const auto prepare = model::store_detail_model::Prepare::fromJson(prepareJson);
    subhead = prepare.subhead.value_or(QString());
    if (prepare.data) {
        QList<Account> decoded;
        for (const auto& account : *prepare.data) {
            Account shown = *account;
            // The page never needs the stored password; forget it at once.
            shown.password.reset();
            decoded.append(shown);
        }
        accounts.append(decoded);
    }
}

Opening* StoreController::showPreparationAccountDialog(QWidget* context, bool isEdit,
                                                       std::optional<qint64> accountId, std::optional<QString> phone) {
    accountDialogEntry.close();
    auto* opening = new Opening(context);
    QPointer<Opening> own(opening);
    QPointer<StoreController> self(this);
    auto* dialog = new AddLessonPreparationAccountDialog(
        phone.value_or(QString()), isEdit,
        [own] {
            if (own) own->close();
        },
        [self, area = QPointer<QWidget>(context), own, isEdit, accountId](const QString& mobile,
                                                                           const QString& password) {
            if (self) self->saveAccount(area, own, isEdit, accountId, mobile, password);
        });
    const OverlayEntry entry = PageOverlayDialog::obtainOverlayDialog(
        dialog, context, PageOverlayOptions{.isAllowBackgroundClickDismiss = true, .onBackgroundClick = accountDialogEntry.forgetter()});
    accountDialogEntry.receive(entry);
    opening->own(entry);
    return opening;
}

void StoreController::saveAccount(QPointer<QWidget> context, Opening* dialog, bool isEdit,
                                  std::optional<qint64> accountId, const QString& phone, const QString& password) {
    if (auto refusal = StoreRules::validateAccount(isEdit, phone, password)) {
        if (context) showCustomToast(context, *refusal, {.isError = true});
        return;
    }
    const Json params{{"mobile", phone.toStdString()},
                      {"password", password.toStdString()},
                      {"id", isEdit ? accountId.value_or(0) : 0}};
    // The store's accounts reload and the success is told whichever dialog
    // shows by then; only the dialog that saved closes, and only while it
    // shows.
    const auto closeOwn = Opening::reply<>(dialog, [own = QPointer<Opening>(dialog)] { own->close(); });
    // Sent for the dialog's opening, which stays, ended, until its page
    // area goes: the answer is dropped with the area, not with the dialog.
    QPointer<StoreController> self(this);
    agent().call(QStringLiteral("prepareAdd"), params, dialog ? static_cast<const QObject*>(dialog) : this,
                 [self, context, isEdit, closeOwn](const QString&, const Json& outcome) {
                     debugLine(QStringLiteral("接口数据："), outcome);
                     if (isErrorOutcome(outcome)) return;
                     // Over the page while it stands, else over the window
                     // the rail or a store switch left.
                     showCustomToast(context, (isEdit ? QStringLiteral("修改") : QStringLiteral("新增")) +
                                                  QStringLiteral("成功"));
                     if (self) self->getStoreDetail();
                     closeOwn();
                 });
}
