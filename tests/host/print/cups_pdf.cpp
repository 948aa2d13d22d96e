/*
 * Asks the CUPS queue and the folder its PDFs land in what became of a job. The job name ties the
 * two together: it is looked for in file names, in document names and in job names, so it has to
 * be unique and chosen before printing. Both queue queries get one flat list of attributes back,
 * which a local `take` step cuts into jobs wherever a nameless separator stands.
 */
#include "cups_pdf.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <cstring>
#include <cups/cups.h>

namespace cups_pdf {

QString printerName() {
    // An unset variable and an empty one are treated alike.
    const QString name = qEnvironmentVariable("MANAGER_TEST_PRINTER");
    return name.isEmpty() ? QStringLiteral("测试打印机-PDF") : name;
}

QString outputDir() { return QStringLiteral("/var/spool/cups-pdf-manager"); }

QString uniqueJobName(const QString& tag) {
    static int counter = 0;
    // The process id separates runs and the counter the jobs within one: the second call in
    // process 4321 with the tag "cut" gives "manager-test-4321-2-cut". The tag goes in last, so a
    // "%1" inside it is left alone.
    return QStringLiteral("manager-test-%1-%2-%3").arg(QCoreApplication::applicationPid()).arg(++counter).arg(tag);
}

namespace {
// The name becomes part of a wildcard pattern, so it must hold no *, ? or [. A folder that does
// not exist gives an empty list, like no match.
QStringList matches(const QString& jobName) {
    // cups-pdf names the file after the job: "job_<id>-<title>.pdf".
    return QDir(outputDir()).entryList({QStringLiteral("*%1*.pdf").arg(jobName)}, QDir::Files);
}
}

int pdfCount(const QString& jobName) { return static_cast<int>(matches(jobName).size()); }

PdfInfo pdfInfo(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    PdfInfo info;
    // A missing pdfinfo, a timeout or an error code leaves the defaults, so callers see -1 pages.
    if (!p.waitForFinished(10000) || p.exitCode() != 0) return info;
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const auto pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(text);
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+(.+)$"), QRegularExpression::MultilineOption).match(text);
    if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
    if (size.hasMatch()) info.pageSize = size.captured(1).trimmed();
    const auto rotation = QRegularExpression(QStringLiteral("^Page rot:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(text);
    if (rotation.hasMatch()) info.rotation = rotation.captured(1).toInt();
    return info;
}

// Looks every 200 ms and needs at least two looks: with sizes 0, 4096, 9000 and 9000, the fourth
// runs pdfinfo. That check stands last because it starts a process. The deadline is tested only
// between looks, so a slow pdfinfo can overrun it.
QString waitForPdf(const QString& jobName, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    qint64 lastSize = -1;
    while (!deadline.hasExpired()) {
        const QStringList found = matches(jobName);
        if (!found.isEmpty()) {
            const QString path = QDir(outputDir()).filePath(found.first());
            const qint64 size = QFileInfo(path).size();
            // Complete when its size holds still and pdfinfo can read it.
            if (size > 0 && size == lastSize && pdfInfo(path).pages > 0) return path;
            lastSize = size;
        }
        QThread::msleep(200);
    }
    return {};
}

JobAttributes jobAttributes(const QString& jobName) {
    JobAttributes found;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    // The queue name may hold characters a URI cannot, such as Chinese ones, hence the percent
    // encoding.
    const QByteArray uri = "ipp://localhost/printers/" + QUrl::toPercentEncoding(printerName());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    static const char* const wanted[] = {"job-id", "copies", "sides", "media", "document-name-supplied", "PageSize",
                                         "PageRegion", "Duplex", "EFDuplex"};
    // The count 9 must match `wanted`. Without this list, IPP returns just each job's URI and id.
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 9, nullptr, wanted);
    // cupsDoRequest frees the request itself, so only the response is deleted here.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response) return found;
    // Jobs come one after another, each opened by its job group.
    JobAttributes job;
    // Keeps the job read so far if its document name matched, then clears it so that nothing leaks
    // into the next. If several match, the last in the reply wins.
    auto take = [&] {
        if (job.found) found = job;
        job = {};
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        const char* name = ippGetName(a);
        if (!name) {
            take();
            continue;
        }
        // Integers have no string value; the branches below read them with ippGetInteger.
        const QString text = ippGetValueTag(a) == IPP_TAG_INTEGER ? QString() : QString::fromUtf8(ippGetString(a, 0, nullptr));
        // The job's name is private to its owner once it is done; the name
        // of its document, which the back end gives the same, is not.
        if (!std::strcmp(name, "document-name-supplied")) {
            job.documentName = text;
            job.found = text == jobName;
        } else if (!std::strcmp(name, "job-id")) job.id = ippGetInteger(a, 0);
        else if (!std::strcmp(name, "copies")) job.copies = ippGetInteger(a, 0);
        else if (!std::strcmp(name, "sides")) job.sides = text;
        else if (!std::strcmp(name, "media")) job.media = text;
        else if (!std::strcmp(name, "PageSize") || !std::strcmp(name, "PageRegion") || !std::strcmp(name, "Duplex") ||
                 !std::strcmp(name, "EFDuplex"))
            job.driverOptions << QString::fromUtf8(name) + '=' + text;
    }
    // No separator follows the last job, so without this call it would be lost.
    take();
    ippDelete(response);
    return found;
}

QList<QueuedJob> jobsNamed(const QString& jobName, const char* whichJobs) {
    QList<QueuedJob> jobs;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    const QByteArray uri = "ipp://localhost/printers/" + QUrl::toPercentEncoding(printerName());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    // The owner sees the names of the jobs.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, whichJobs);
    static const char* const wanted[] = {"job-id", "job-name", "job-state", "job-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response) return jobs;
    QueuedJob job;
    bool named = false;
    auto take = [&] {
        // Needing both name and id keeps out the reply's leading attributes, which belong to no
        // job.
        if (named && job.id) jobs.append(job);
        job = {};
        named = false;
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        const char* name = ippGetName(a);
        if (!name) take();
        else if (!std::strcmp(name, "job-id")) job.id = ippGetInteger(a, 0);
        else if (!std::strcmp(name, "job-state")) job.state = ippGetInteger(a, 0);
        else if (!std::strcmp(name, "job-state-reasons"))
            for (int i = 0; i < ippGetCount(a); ++i) job.reasons << QString::fromUtf8(ippGetString(a, i, nullptr));
        else if (!std::strcmp(name, "job-name")) named = QString::fromUtf8(ippGetString(a, 0, nullptr)) == jobName;
    }
    take();
    ippDelete(response);
    return jobs;
}

void cancelJob(const QString& jobName) {
    const JobAttributes job = jobAttributes(jobName);
    // The check on `found` matters: to CUPS, id 0 means the printer's current job, which may be
    // another's. The final 0 cancels without purging, so the job can stay in the history.
    if (job.found) cupsCancelJob2(CUPS_HTTP_DEFAULT, printerName().toUtf8().constData(), job.id, 0);
}

}
