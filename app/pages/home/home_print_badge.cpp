// The badge of the top bar's print-request button and the list it opens.

#include "pages/home/home_controller.h"

#include "common/widget/opening.h"
#include "common/widget/page_overlay_dialog.h"
#include "pages/home/home_page_table.h"
#include "pages/home/print_requests.h"

void HomeController::getPrintMessageCount() {
    if (printRequests()) printRequests()->getPrintMessageCount();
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
    if (printRequests()) printRequests()->getPrintList();
}

void HomeController::showPrintList(QWidget* region) {
    getPrintList();
    const HomePages::PrintListBuilder& builder = HomePages::printListBuilder();
    if (!region || !builder) return;
    closePrintList();
    // Made first: what the list does after a wait (a deletion's answer)
    // reaches this list or nothing, whatever list shows by then.
    auto* opening = new Opening(this);
    _printList = opening;
    QPointer<HomeController> self(this);
    QPointer<QWidget> context(region);
    QWidget* list = builder(
        [opening] { opening->close(); },
        [self, context] {
            if (self && context) self->toPrintNew(context);
        });
    if (!list) return opening->own(OverlayEntry());
    opening->own(PageOverlayDialog::obtainOverlayDialog(list, region, PageOverlayOptions{}));
}

void HomeController::closePrintList() {
    if (_printList) _printList->close();
}

bool HomeController::isPrintListShown() const { return Opening::isOpen(_printList); }
