#pragma once
// The store page's state: the store's basic information, the
// lesson-preparation subtitle and accounts, and the open account dialog;
// loads the details and saves an account.

#include "common/widget/opening.h"
#include "common/widget/overlay_slot.h"
#include "core/base/json.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "data/model/store_detail_model.h"

#include <QPointer>
#include <functional>
#include <optional>

class StoreController : public Controller {
    Q_OBJECT
public:
    using Partner = model::store_detail_model::Partner;
    using Account = model::store_detail_model::Account;

    using Controller::Controller;
    void onInit() override;

    Observable<Partner> partner;
    Observable<QString> subhead;
    ObservableList<Account> accounts;
    // The account dialog shown now: the page closes it when it goes.
    OverlaySlot accountDialogEntry;

    // Resets the fields and asks for the details; returns at once.
    void getStoreDetail();
    // Opens the account dialog over the page area of `context`; a dialog
    // open before closes first. Returns its opening, which its save's
    // answer closes, and only while it shows.
    Opening* showPreparationAccountDialog(QWidget* context, bool isEdit, std::optional<qint64> accountId = std::nullopt,
                                          std::optional<QString> phone = std::nullopt);

private:
    void applyDetails(const Json& outcome);
    void saveAccount(QPointer<QWidget> context, Opening* dialog, bool isEdit, std::optional<qint64> accountId,
                     const QString& phone, const QString& password);
};
