#pragma once
// The print job's documents: the cache folder they are downloaded into,
// the batch download itself, and opening a folder in the shell.

#include <QCoroFwd>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

struct DownloadTask;
class QObject;
class QWidget;

class DownloadUtil {
public:
    // The merged document of a print job, kept in the cache folder.
    static inline const QString kMergedFileName = QStringLiteral("合并后文档.pdf");

    // Folder text ending in the separator, and the local path of each
    // document in the order of the URLs.
    using DownloadCallback = std::function<void(const QString& folder, const QStringList& paths)>;
    // The given names of the documents that could not be downloaded, in
    // the order of the URLs.
    using FailureCallback = std::function<void(const QStringList& names)>;

    // The application cache folder (native separators), or the empty text
    // after showing "获取下载目录时出错: " and the reason over `context`
    // while it is still on screen.
    static QString getDownloadDirectory(QWidget* context);

    // How a failure is shown over a widget; the client gives a toast when it
    // starts, so that nothing here draws (a tool knows no widget). Without
    // one the failure is only logged.
    using ErrorNotice = std::function<void(QWidget* context, const QString& text)>;
    static void setErrorNotice(ErrorNotice notice);

    // Downloads every URL into the cache folder and calls `callback` once,
    // when all of them have succeeded. When any fails for good (after its
    // retries, or a URL that cannot be requested at all), `onFailed` is
    // called once the batch has ended, and `callback` never. The given
    // names stay display names: each document is stored under a local name
    // that cannot leave the folder and is unique in the batch. When
    // `receiver` is given and gone by then, neither callback runs. A print
    // dialog gives its own `folder` inside the cache folder; none means the
    // cache folder itself. Completes when the whole batch has ended.
    static QCoro::Task<void> toDirectDownload(QStringList urls, QStringList names, DownloadCallback callback,
                                              QPointer<QObject> receiver = {}, FailureCallback onFailed = {},
                                              QString folder = {});

    // One document of a batch: the "q" query parameter, the "myHeader"
    // header and 5 retries that the document store expects, saved into
    // `folder` under `localName`.
    static DownloadTask documentTask(const QString& url, const QString& folder, const QString& localName);

    // Opens a folder in the system's file manager; true when the shell
    // took it.
    static bool openWindowsDisk(const QString& path);
};

class PrintJobFolder;

// The clean-up of every opener of the print dialog when it closes: removes
// that dialog's merged document, with its folder, if it is there. Another
// dialog's files stay.
void deleteExitFile(QWidget* context, const PrintJobFolder& job);
