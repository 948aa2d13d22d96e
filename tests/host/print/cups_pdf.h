#pragma once
// The virtual PDF printer that scripts/test.d/cups sets up: its queue
// name (Chinese on purpose), the folder its PDFs land in, and a look at a
// finished PDF through pdfinfo.

#include <QList>
#include <QString>
#include <QStringList>

namespace cups_pdf {

QString printerName();
QString outputDir();
// A job name no other run uses, so that its PDF can be told apart.
QString uniqueJobName(const QString& tag);
// The PDF of the job, once it is complete; empty after `timeoutMs`.
QString waitForPdf(const QString& jobName, int timeoutMs = 60000);
// PDFs of that job so far (none for a job that never started).
int pdfCount(const QString& jobName);

struct PdfInfo {
    int pages = -1;
    QString pageSize;  // as pdfinfo writes it, "595 x 842 pts (A4)"
    int rotation = -1; // of the first page, in degrees
    bool isA4() const { return pageSize.contains(QStringLiteral("(A4)")); }
};
PdfInfo pdfInfo(const QString& path);

// What the queue was asked for, as CUPS keeps it for a job (any state).
struct JobAttributes {
    bool found = false;
    int id = 0;
    int copies = 0;
    QString sides;
    QString media;
    QString documentName;  // the job is found by it
    QStringList driverOptions;  // "PageSize=A5", "Duplex=DuplexTumble", "EFDuplex=...": the driver's own names it carries
};
JobAttributes jobAttributes(const QString& jobName);
// The jobs of the queue by the name they were created under, with their
// IPP job state (3 pending ... 7 canceled, 9 completed): the jobs still to
// print (`whichJobs` "not-completed") or every job CUPS remembers ("all").
struct QueuedJob {
    int id = 0;
    int state = 0;
    QStringList reasons;  // "job-state-reasons": "job-incoming" while its document is still arriving
};
QList<QueuedJob> jobsNamed(const QString& jobName, const char* whichJobs);
// Takes a job out of the queue, so that a long one the test no longer
// needs does not hold up the next.
void cancelJob(const QString& jobName);

}
