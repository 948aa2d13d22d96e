#include "pages/home/home_update.h"

#include "common/widget/custom_toast.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/page_overlay_dialog.h"
#include "common/widget/update_dialog/update_dialog.h"
#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"
#include "core/base/utils/logger.h"
#include "common/widget/update_dialog/update_texts.h"
#include "pages/home/home_update_folder.h"
#include "platform/host.h"
#include "platform/url_launcher.h"
#include "platform/window_manager.h"
#include "tools/downloader/file_downloader.h"
#include "tools/file_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
QString jsonText(const Json& info, const char* key) {
    const auto it = info.is_object() ? info.find(key) : info.end();
    return it != info.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The end of the client: minimise, destroy, exit, issued in this order
// without waiting. Runs on the application, so it happens even when the
// home window's controller is released in the meantime.
void endClient() {
    if (WindowManager* wm = Host::windowManager()) {
        wm->minimize();
        wm->destroy();
    }
    Host::exitProcess(0);
}
}

HomeUpdate::HomeUpdate(QObject* parent, Agent* agent, FileDownloader* downloader)
    : QObject(parent),
      _agent(agent ? agent : &::agent()),
      _downloader(downloader ? downloader : FileDownloader::instance()),
      _baseFolder(home_update_folder::defaultBase()) {}

HomeUpdate::~HomeUpdate() {
    _dialogEntry.close();
    // The installer's file stays where it is; the download itself goes on
    // only while someone wants its result.
    if (!_taskId.isEmpty() && !_downloadComplete && _downloader) _downloader->cancel(_taskId);
}

void HomeUpdate::startTimer() {
    stopTimer();
    auto* timer = new QTimer(this);
    timer->setInterval(kCheckIntervalMs);
    connect(timer, &QTimer::timeout, this, &HomeUpdate::checkUpdate);
    timer->start();
    updateTimer = timer;
    checkUpdate();
}

void HomeUpdate::stopTimer() {
    if (updateTimer) {
        updateTimer->stop();
        updateTimer->deleteLater();
    }
    updateTimer = nullptr;
}

void HomeUpdate::checkUpdate() {
    const QString version = update_texts::clientVersion(Host::productVersion());
    _agent->call(QStringLiteral("checkNewVersion"), Json{{"app_version", version.toStdString()}}, this,
                 [this](const QString&, const Json& outcome) { onCheckOutcome(outcome); });
}

void HomeUpdate::onCheckOutcome(const Json& outcome) {
    debugLine(QStringLiteral("data===checkUpdate"), outcome);
    if (isErrorOutcome(outcome)) return;
    const auto update = outcome.is_object() ? outcome.find("update") : outcome.end();
    if (update == outcome.end() || !update->is_boolean() || !update->get<bool>()) {
        hasNewVersion = false;
        return;
    }
    const auto info = outcome.find("info");
    updateInfo = info != outcome.end() && info->is_object() ? *info : Json::object();
    hasNewVersion = true;
    installerDir = update_texts::installerDir(_baseFolder);
    installerName = update_texts::installerName(version());
    stopTimer();
    downloadWindowsInstaller();
}

void HomeUpdate::downloadWindowsInstaller() {
    const QString url = jsonText(updateInfo(), "download_url");
    if (!update_texts::isAcceptedInstallerUrl(url)) {
        debugLine(QStringLiteral("Status: "), QStringLiteral("refused installer URL ") + url);
        return;
    }
    if (_baseFolder.isEmpty() || !home_update_folder::prepare(installerDir)) {
        debugLine(QStringLiteral("Status: "), QStringLiteral("refused the installer folder ") + installerDir);
        return;
    }
    // A link under the installer's name would have the download written
    // wherever it points (the downloader looks again at every open).
    if (!file_names::pathInside(installerDir, installerName)) {
        debugLine(QStringLiteral("Status: "), QStringLiteral("refused installer path ") + installerPath());
        return;
    }
    DownloadTask task;
    task.url = url;
    task.urlQueryParameters = {{QStringLiteral("q"), QStringLiteral("pizza")}};
    task.headers = {{"myHeader", "value"}};
    task.directory = installerDir;
    task.filename = installerName;
    task.updates = DownloadUpdates::statusAndProgress;
    task.requiresWiFi = true;  // the downloader counts a wired network as meeting it
    task.retries = kDownloadRetries;
    task.allowPause = true;
    task.metaData = QStringLiteral("data for me");
    _downloadComplete = false;
    QPointer<HomeUpdate> self(this);
    _taskId = _downloader->enqueue(
        std::move(task),
        [self](const TaskStatusUpdate& u) {
            if (self) self->onStatus(u);
        },
        [self](const TaskProgressUpdate& u) {
            if (self) self->onProgress(u);
        });
}

void HomeUpdate::onStatus(const TaskStatusUpdate& update) {
    debugLine(QStringLiteral("Status: "), toString(update.status));
    if (update.status == TaskStatus::complete) _downloadComplete = true;
}

void HomeUpdate::onProgress(const TaskProgressUpdate& update) { downloadProgress = update.progress; }

void HomeUpdate::fileIsExist(const QString& path) {
    QTimer::singleShot(0, this, [path] {
        debugLine(QStringLiteral("有安装包了ma?\?==="), QFileInfo::exists(path) ? "true" : "false");
    });
}

QString HomeUpdate::version() const { return jsonText(updateInfo(), "version"); }
QString HomeUpdate::remindWord() const { return jsonText(updateInfo(), "remind_word"); }
QString HomeUpdate::installerPath() const { return installerDir + QLatin1Char('/') + installerName; }

void HomeUpdate::installApk(QWidget* context) {
    if (downloadProgress() != 1.0 || _installerLaunched) return;
    const QFileInfo file(QDir::fromNativeSeparators(installerPath()));
    const QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    UrlLauncher* launcher = Host::urlLauncher();
    // Only the file whose download completed in full is run, and only when
    // the platform trusts its publisher's signature where it can check one;
    // a refused installer keeps the client open like a path it cannot open.
    const bool ready = _downloadComplete && file.isFile();
    if (ready && launcher && !launcher->checksInstallers()) {
        leaveInstallToUser(*launcher, file.absoluteFilePath(), context);
        return;
    }
    if (!ready || !launcher || !launcher->canLaunch(url) || !launcher->launchInstaller(url)) {
        plainLine(QStringLiteral("路径错误"));
        return;
    }
    _installerLaunched = true;
    QTimer::singleShot(kExitDelayMs, QCoreApplication::instance(), &endClient);
}

// Where nothing checks who made the download, handing it to the desktop
// would run it unchecked (Wine opens a Windows program by running it) or
// open it with anything else and end the client for nothing. The client
// stays; the user is told, and the folder is opened, which runs nothing.
void HomeUpdate::leaveInstallToUser(UrlLauncher& launcher, const QString& installer, QWidget* context) {
    const QString shown = QDir::toNativeSeparators(installer);
    logger().debug({"The installer is not run: nothing on this platform checks its publisher's signature, "
                    "so it is left to be installed by hand:",
                    shown});
    if (context) showCustomToast(context, kInstallByHand, {.isTip = true});
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(installer).absolutePath());
    if (!launcher.canLaunch(folder) || !launcher.launch(folder))
        logger().debug({"The installer's folder cannot be opened:", QDir::toNativeSeparators(folder.toLocalFile())});
}

void HomeUpdate::showUpdateDialog(QWidget* context) {
    if (_dialogEntry.mounted() || !context) return;
    QPointer<HomeUpdate> self(this);
    QPointer<QWidget> window(OverlayLayer::windowFor(context));
    UpdateDialogArgs args{
        .version = version(),
        .remindWord = remindWord(),
        .progress = &downloadProgress,
        .onInstall = [self, window] { if (self) self->installApk(window); },
        .onLater = [self] { if (self) self->showUpdateBanner = true; },
    };
    auto* dialog = new UpdateDialog(std::move(args));
    dialog->onDismiss = [self] { if (self) self->dismissUpdateDialog(); };
    PageOverlayOptions options;
    // A tap on the dimmed region closes the entry and nothing more: the
    // banner stays hidden, only the dialog's own two ways show it again.
    options.onBackgroundClick = _dialogEntry.forgetter();
    _dialogEntry.receive(PageOverlayDialog::obtainOverlayDialog(dialog, OverlayLayer::windowFor(context), options));
}

void HomeUpdate::dismissUpdateDialog() { _dialogEntry.close(); }
