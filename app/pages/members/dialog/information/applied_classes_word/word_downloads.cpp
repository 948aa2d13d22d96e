// The word tab's downloads: study plans, exercise sets, trainings and the
// stage-test picture go into a folder the user picks, which opens once every
// file has arrived.
//
// The names come from the service, so each becomes a safe local name that
// stays inside the folder, and a name already in the folder gets a number
// instead of overwriting the file there: at the start of the batch, and again
// when each file is put in place, for a file that arrived in between.

#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"
#include "core/base/utils/logger.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_controller.h"

#include "common/widget/opening.h"
#include "pages/members/dialog/information/applied_classes_word/word_file_names.h"
#include "tools/download_util.h"
#include "tools/downloader/file_downloader.h"
#include "tools/file_names.h"

#include <QCoroTask>
#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace {
AppliedClassesWordController::FolderPicker& picker() {
    static AppliedClassesWordController::FolderPicker shared;
    return shared;
}

std::optional<QString> platformFolderPicker(QWidget* parent) {
    const QString folder = QFileDialog::getExistingDirectory(parent);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

// The names in the folder now, so that none of them is written over.
QSet<QString> namesIn(const QString& folder) {
    QSet<QString> names;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        names.insert(name);
    return names;
}
}

void AppliedClassesWordController::setFolderPicker(FolderPicker folderPicker) { picker() = std::move(folderPicker); }

void AppliedClassesWordController::getTrainDownloadUrl(int index, int type, QWidget* context) {
    if (index < 0 || index >= trainings.size()) return;
    const Train train = trainings.at(index);
    if (!train) return;
    const Json param{{"train_id", train->id.value_or(0)}, {"type", type}};
    // Taken at the tap: the folder chooser opens only while the user is
    // still on the tab; an address that comes later opens nothing.
    Opening* shown = Opening::whileShown(context);
    QPointer<AppliedClassesWordController> self(this);
    const auto logged = [param](const Json& outcome) {
        debugLine(QStringLiteral("接口数据："), outcome);
        debugLine(QStringLiteral("请求数据："), param);
    };
    agent().call(QStringLiteral("memberEnrollTrainDownload"), param, shown,
                 Opening::reply<const QString&, const Json&>(
                     shown,
                     [self, shown, train, type, logged](const QString&, const Json& outcome) {
                         logged(outcome);
                         shown->close();
                         if (!self || isErrorOutcome(outcome)) return;
                         const Json url = outcome.is_object() ? outcome.value("url", Json("")) : Json("");
                         self->downloadTraining(
                             train, type, url.is_string() ? QString::fromStdString(url.get<std::string>()) : QString());
                     },
                     [logged](const QString&, const Json& outcome) { logged(outcome); }));
}

void AppliedClassesWordController::downloadTraining(const Train& train, int type, const QString& url) {
    const QString name = member ? member->name.value_or(QString()) : QString();
    processPickDirectory({url}, {word_file_names::training(name, *train, type)});
}

void AppliedClassesWordController::processPickDirectory(const QStringList& urls, const QStringList& names) {
    QWidget* parent = _pageArea ? _pageArea->window() : nullptr;
    QPointer<AppliedClassesWordController> self(this);
    // A modal loop: replies and timers run while it is open, and may take
    // the tab with this controller away.
    const std::optional<QString> folder = picker() ? picker()(parent) : platformFolderPicker(parent);
    if (!self || !folder || folder->isEmpty()) return;
    // The folder stays as the dialog gave it: with its separators turned
    // around it would be a relative path on systems that use "/".
    self->downloadStart(urls, names, *folder);
}

QCoro::Task<void> AppliedClassesWordController::downloadStart(QStringList urls, QStringList names, QString folder) {
    if (names.size() != urls.size()) co_return;
    file_names::LocalNames localNames(namesIn(folder));
    QList<DownloadTask> tasks;
    for (qsizetype i = 0; i < urls.size(); ++i) {
        const QString local = localNames.take(names[i]);
        if (!file_names::pathInside(folder, local)) {
            logger().error({"下载取消：文件名不安全", names[i]});
            co_return;
        }
        DownloadTask task = DownloadUtil::documentTask(urls[i], folder, local);
        // Another batch may take the same name while this one runs.
        task.keepExisting = true;
        tasks.append(task);
    }
    const qsizetype count = tasks.size();
    const auto onBatchProgress = [folder, count](int succeeded, int) {
        if (succeeded > 0 && succeeded == count) openWindowsDisk(folder);
    };
    co_await FileDownloader::instance()->downloadBatch(tasks, onBatchProgress);
}

bool AppliedClassesWordController::openWindowsDisk(const QString& folder) {
    return DownloadUtil::openWindowsDisk(folder);
}
