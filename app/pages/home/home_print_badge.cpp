// The badge of the top bar's print-request button and the list it opens.

#include "pages/home/home_controller.h"

#include "common/widget/page_overlay_dialog.h"
#include "pages/home/home_page_table.h"
#include "pages/home/print_requests.h"

namespace {
const QString kPrintListKey = QStringLiteral("printList");
}

void HomeController::getPrintMessageCount() {
    if (!_closed && printRequests()) printRequests()->getPrintMessageCount();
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
    if (!_closed && printRequests()) printRequests()->getPrintList();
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
