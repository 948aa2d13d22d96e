// Closing the client from the home window: a confirmed logout. A close
// request of the system is answered with a prompt and never closes.

#include "pages/home/home_controller.h"

#include "common/widget/custom_toast.h"
#include "common/widget/page_overlay_dialog.h"
#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"
#include "pages/home/home_exit_dialog.h"
#include "platform/host.h"
#include "platform/window_manager.h"

#include <QApplication>
#include <QCoroTask>
#include <QMessageBox>

namespace {
const QString kExitKey = QStringLiteral("exit");
}

void HomeController::confirmWindowClose(QWidget* region) {
    if (!region) return;
    QPointer<QWidget> context(region);
    auto* dialog = new HomeExitDialog([this] { closeExitDialog(); }, [this, context] { logoutAndExit(context); });
    overlayMap.receive(kExitKey, PageOverlayDialog::obtainOverlayDialog(
                                     dialog, region,
                                     PageOverlayOptions{.alignment = Qt::AlignCenter,
                                                        .onBackgroundClick = overlayMap.forgetter(kExitKey)}));
}

void HomeController::closeExitDialog() { overlayMap.close(kExitKey); }

QCoro::Task<> HomeController::logoutAndExit(QPointer<QWidget> context) {
    QPointer<HomeController> self(this);
    try {
        const Json outcome = co_await agent().asyncCall(QStringLiteral("logout"), Json::object());
        if (!self) co_return;
        if (!(outcome.is_boolean() && outcome.get<bool>())) {
            if (context) showCustomToast(context, QStringLiteral("退出登录失败"), ToastOptions{.isError = true});
            co_return;
        }
        closeExitDialog();
        endStoreSession();
        if (WindowManager* wm = Host::windowManager()) {
            wm->minimize();
            wm->destroy();
        }
        Host::exitProcess(0);
    } catch (const std::exception& e) {
        debugLine(QStringLiteral("退出登录异常："), QString::fromUtf8(e.what()));
        if (context) showCustomToast(context, QStringLiteral("网络请求异常"), ToastOptions{.isError = true});
    }
}

void HomeController::onWindowClose() {
    WindowManager* wm = Host::windowManager();
    if (!wm) return;
    // The plug-in has no query of the option; this controller keeps it on
    // for as long as it lives, so a request that reaches it is to be held.
    QWidget* window = QApplication::activeWindow();
    if (!window && Host::context()) window = Host::context()->view;
    auto* alert = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("提示"), QStringLiteral("确定要关闭吗?"),
                                  QMessageBox::NoButton, window);
    alert->setObjectName(QStringLiteral("CloseRequestAlert"));
    alert->addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}
