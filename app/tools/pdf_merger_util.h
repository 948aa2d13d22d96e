#pragma once
// Joins PDF files into one document of A4 pages: each source page scaled
// to fit an A4 page and centred on it, and a blank page after each odd-
// length document so that double-sided printing starts every document on
// a front side.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>

struct PdfMergeFailure {
    QString path;
    QString message;
};

struct PdfMergeResult {
    // The output path; empty when the output could not be written.
    QString file;
    int pageCount = 0;
    // Sources that exist but could not be read as PDF documents, gave no
    // page, or would take the job past its limit (kMaxContentBytes) of page content
    // once decoded; the pages of the others are in the output all the same.
    QList<PdfMergeFailure> failures;
    bool ok() const { return !file.isEmpty() && failures.isEmpty(); }
};

class PdfMergerUtil {
public:
    static constexpr double kA4Width = 595;
    static constexpr double kA4Height = 842;
    // A few kilobytes of compressed page content can stand for gigabytes
    // once decoded, and each decoded byte is decoded again, copied and
    // compressed anew while the merge runs on the UI thread, at some 50 to
    // 80 ms a MiB: a source that would take the job's pages past this much
    // content (hundreds of pages of text) is refused before its content is
    // copied, which keeps the worst merge under a second.
    static constexpr size_t kMaxContentBytes = size_t(8) << 20;

    // Writes the merged document to `outputPath`, replacing any file there.
    // Paths with no file are skipped. `contentLimit` is the print job's
    // limit; the fuzzer lowers it so that its inputs spend their time in the
    // merge rather than in zlib.
    static PdfMergeResult mergePdfs(const QStringList& paths, const QString& outputPath,
                                    size_t contentLimit = kMaxContentBytes);
};
