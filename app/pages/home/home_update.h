#pragma once
// The update duty of the home window: asks the service every 60 s whether a
// newer client exists, and once one does, stops asking, downloads its
// installer in the background and, on request, runs it and ends the client
// where the platform checks the installer's publisher first (Windows);
// elsewhere it leaves the install to the user and the client stays.

#include "common/widget/overlay_slot.h"
#include "core/base/json.h"
#include "core/state/observable.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class Agent;
class FileDownloader;
class UrlLauncher;
struct TaskProgressUpdate;
struct TaskStatusUpdate;

class HomeUpdate : public QObject {
    Q_OBJECT
public:
    static constexpr int kCheckIntervalMs = 60'000;
    static constexpr int kExitDelayMs = 500;
    static constexpr int kDownloadRetries = 5;
    // The tip shown where the platform cannot check the installer, whose
    // folder is opened beside it.
    static inline const QString kInstallByHand = QStringLiteral("新版本已下载，请手动安装");

    // The shared service client and downloader unless others are given.
    explicit HomeUpdate(QObject* parent = nullptr, Agent* agent = nullptr, FileDownloader* downloader = nullptr);
    ~HomeUpdate() override;

    // The service's "info" of the newer version.
    Observable<Json> updateInfo{Json::object()};
    Observable<bool> hasNewVersion{false};
    // False while the update dialog stands in for the banner.
    Observable<bool> showUpdateBanner{true};
    // 0.0 to 1.0; 1.0 once the installer is in place.
    Observable<double> downloadProgress{0.0};
    QString installerDir;
    QString installerName;
    // None while no check is scheduled.
    QPointer<QTimer> updateTimer;

    void startTimer();
    void stopTimer();
    void checkUpdate();
    void downloadWindowsInstaller();
    void fileIsExist(const QString& path);
    // `context` picks the window of the toast that tells the user to
    // install by hand where the platform cannot check the installer.
    void installApk(QWidget* context = nullptr);
    // Opens the update dialog over the whole window that holds `context`.
    void showUpdateDialog(QWidget* context);
    void dismissUpdateDialog();

    // The version text of `updateInfo`, "Ver：…" as the service writes it.
    QString version() const;
    QString remindWord() const;
    // The installer's full path.
    QString installerPath() const;
    // Whether the download ended with the whole file in place.
    bool downloadComplete() const { return _downloadComplete; }
    // Where the installer folder is made (home_update_folder.h) unless
    // tests choose another.
    void setBaseFolder(QString folder) { _baseFolder = std::move(folder); }

private:
    void onCheckOutcome(const Json& outcome);
    void onStatus(const TaskStatusUpdate& update);
    void onProgress(const TaskProgressUpdate& update);
    void leaveInstallToUser(UrlLauncher& launcher, const QString& installer, QWidget* context);

    Agent* _agent;
    FileDownloader* _downloader;
    QString _baseFolder;
    QString _taskId;
    bool _downloadComplete = false;
    // Set once the installer runs: the client is ending, and a second tap
    // (a double click on the button) must not start it again.
    bool _installerLaunched = false;
    OverlaySlot _dialogEntry;  // the "update" entry
};
