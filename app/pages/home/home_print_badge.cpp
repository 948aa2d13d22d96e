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
    QPointer<HomeController> self(this);
    agent().call(QStringLiteral("PrintNotice"), Json::object(), [self](const QString&, const Json& outcome) {
        if (!self || self->_closed) return;
        if (outcome.is_number_integer()) self->printMessageCount = outcome.get<qint64>();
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
    QPointer<HomeController> self(this);
    _printListCall->send(Json::object(), [self](const Json& outcome) {
        if (!self || self->_closed || !outcome.is_array()) return;
        QList<Json> groups;
        QList<Json> items;
        for (const Json& group : outcome) {
            groups.append(group);
            if (!group.is_object()) continue;
            if (auto it = group.find("items"); it != group.end() && it->is_array())
                for (const Json& item : *it) items.append(item);
        }
        self->printGroups.assign(groups);
        self->printItems.assign(items);
        self->clearPrintSelection();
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
