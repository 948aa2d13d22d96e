// The selection of the print-request list, its deletion, and its hand-over
// to the print dialog with the report of what was printed.

#include "pages/home/home_controller.h"

#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "common/widget/custom_toast.h"
#include "common/widget/opening.h"
#include "core/base/network/agent.h"
#include "pages/home/print_requests.h"
#include "tools/download_util.h"
#include "tools/print_job_folder.h"
#include "tools/storage_service.h"

#include <QCoroTask>

namespace {

constexpr int kPrintedStatus = 1;
constexpr int kDeletedStatus = 2;
const QString kPdfSuffix = QStringLiteral(".pdf");
const QString kCommitFunc = QStringLiteral("printCommit");

Json commitParam(const QList<Json>& ids, int status) {
    Json list = Json::array();
    for (const Json& id : ids) list.push_back(id);
    return Json{{"ids", list.dump()}, {"status", status}};
}

}  // namespace

QList<Json> HomeController::selectedPrintIds() const {
    return printRequests() ? printRequests()->selectedPrintIds() : QList<Json>();
}

void HomeController::printSelected(int position) {
    if (printRequests()) printRequests()->printSelected(position);
}

void HomeController::printSelectedByName(qint64 memberId) {
    if (printRequests()) printRequests()->printSelectedByName(memberId);
}

void HomeController::printSelectedAllAndCancel() {
    if (printRequests()) printRequests()->printSelectedAllAndCancel();
}

bool HomeController::isPrintItemSelected(int position) const {
    return printRequests() && printRequests()->isPrintItemSelected(position);
}

void HomeController::printDelete() {
    const QList<Json> ids = selectedPrintIds();
    if (ids.isEmpty()) return;
    // Taken at the tap: the list that deleted.
    sendCommit(commitParam(ids, kDeletedStatus), _printList);
}

// Every report reaches the service: one made while another "printCommit"
// (this list's or the class board's) is on its way waits for it instead of
// being refused. Failures and error maps change nothing here.
QCoro::Task<> HomeController::sendCommit(Json param, QPointer<Opening> list) {
    const QString key = QString::fromStdString(param.dump());
    if (_commitsOut.contains(key)) co_return;
    _commitsOut.insert(key);
    QPointer<HomeController> self(this);
    // Gone once the store session ends: a switch, a logout, the window's end.
    QPointer<PrintRequests> session(printRequests());
    // Taken at the tap: the list closes only while it is the one that
    // deleted and still shows; an ended one is dropped with the window.
    const auto closeList = Opening::reply<>(list.data(), [list] { list->close(); });
    const std::optional<Json> outcome = co_await agent().acceptedCallInTurn(kCommitFunc, std::move(param));
    if (self) self->_commitsOut.remove(key);
    if (!self || !session || !outcome || isErrorOutcome(*outcome)) co_return;
    closeList();
    session->getPrintList();
    session->getPrintMessageCount();
}

void HomeController::toPrintNew(QWidget* context) {
    QStringList urls;
    QStringList names;
    QList<Json> ids;
    const QList<PrintRequest> selected = printRequests() ? printRequests()->selectedPrintItems.items() : QList<PrintRequest>();
    for (const PrintRequest& item : selected) {
        urls.append(item.pdf);
        names.append(item.name.contains(kPdfSuffix) ? item.name : item.name + kPdfSuffix);
        ids.append(item.id.value_or(Json()));
    }
    if (urls.isEmpty()) {
        showCustomToast(context, QStringLiteral("请选择打印选项"), {.isError = true});
        return;
    }
    printerToPrintPopup(context, urls, names, ids);
}

void HomeController::printerToPrintPopup(QWidget* context, const QStringList& urls, const QStringList& names,
                                         QList<Json> ids) {
    QPointer<HomeController> self(this);
    _printDialog = CustomPrintPopup::openFor(this, context, urls, names, [self, ids](const PrintOutcome& outcome) {
        // A request whose document was left out of the job stays in the list.
        QList<Json> printed;
        for (const Json& id : outcome.ofPrinted(ids))
            if (!id.is_null()) printed.append(id);
        if (self && !printed.isEmpty()) self->toCommitPrint(printed);
    });
}

void HomeController::toCommitPrint(const QList<Json>& ids) { sendCommit(commitParam(ids, kPrintedStatus), nullptr); }

void HomeController::deleteExitFile(QWidget* context, const PrintJobFolder& files) { ::deleteExitFile(context, files); }
