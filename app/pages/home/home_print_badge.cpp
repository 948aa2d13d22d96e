// The badge of the top bar's print-request button and the list it opens.

#include "pages/home/home_controller.h"

#include "common/widget/page_overlay_dialog.h"
#include "core/base/network/agent.h"
#include "core/base/network/latest_call.h"
#include "pages/home/home_page_table.h"

namespace {
const QString kPrintListKey = QStringLiteral("printList");
}

void HomeController::getPrintMessageCount() {
    agent().call(QStringLiteral("PrintNotice"), Json::object(), this, [this](const QString&, const Json& outcome) {
        if (_closed) return;
        if (outcome.is_number_integer()) printMessageCount = outcome.get<qint64>();
    });
}

void HomeController::startGetMessageCountTimer(int stop) {
    if (stop == 1) {
        if (_printPoll) _printPoll->stop();
        return;
    }
    if (!_printPoll) {
        _printPoll = new QTimer(this);
        _printPoll->setInterval(kPrintPollMs);
        connect(_printPoll, &QTimer::timeout, this, &HomeController::getPrintMessageCount);
    }
    _printPoll->start();
}

void HomeController::getPrintList() {
    _printListCall->send(Json::object(), [this](const Json& outcome) {
        if (_closed) return;
        try {
            printGroups.assign(model::print_request::groupsFromJson(outcome));
        } catch (const model::DecodeError&) {
            return;
        }
        printItems.assign(model::print_request::requestsOf(printGroups.items()));
        clearPrintSelection();
    });
}

void HomeController::showPrintList(QWidget* region) {
    getPrintList();
    const HomePages::PrintListBuilder& builder = HomePages::printListBuilder();
    if (!region || !builder) return;
    closePrintList();
    QPointer<HomeController> self(this);
    QPointer<QWidget> context(region);
    QWidget* list = builder(
        [self] {
            if (self) self->closePrintList();
        },
        [self, context] {
            if (self && context) self->toPrintNew(context);
        });
    if (!list) return;
    overlayMap.receive(kPrintListKey,
                       PageOverlayDialog::obtainOverlayDialog(
                           list, region, PageOverlayOptions{.onBackgroundClick = overlayMap.forgetter(kPrintListKey)}));
}

void HomeController::closePrintList() { overlayMap.close(kPrintListKey); }
