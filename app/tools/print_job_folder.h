#pragma once
// The files of one print dialog: its downloaded documents and the merged
// document, in a folder of the cache folder that no other dialog uses. Two
// dialogs open one after the other or side by side, or one cancelled while
// its downloads still run, never read, replace or delete each other's
// files. The merged document keeps its one name in every folder, so a copy
// saved for the PDF printer is offered under that name as before.

#include <QList>
#include <QString>

class QWidget;

class PrintJobFolder {
public:
    // None: nothing is downloaded into it and nothing is deleted.
    PrintJobFolder() = default;
    // A folder of its own under the cache folder's "print_jobs", made on
    // the first download; none when the platform has no cache folder.
    static PrintJobFolder create();

    bool isNull() const { return _path.isEmpty(); }
    // Native separators, ending in the separator.
    QString path() const { return _path; }
    // The merged document, "合并后文档.pdf" in the folder.
    QString mergedPath() const;
    // Takes the folder away with what is in it. Only a folder below the
    // cache folder's "print_jobs" is touched.
    bool remove() const;
    // The lock file beside the folder, "<id>.lock" in "print_jobs", that a
    // dialog holds while the folder is in use (print_job_claim.h).
    QString lockPath() const;

    // Every job found in the cache folder's "print_jobs": each folder, and
    // each lock file whose folder was never made.
    static QList<PrintJobFolder> all();

private:
    explicit PrintJobFolder(QString path) : _path(std::move(path)) {}
    QString _path;
};
