#pragma once
// Joins PDF files into one document of A4 pages: each source page, as a
// reader shows it (its visible box, its printed annotations and form
// fields, its layers as printing sets them), scaled to fit an A4 page and
// centred on it, and a blank page after each odd-
// length document so that double-sided printing starts every document on
// a front side. Images whose colour profile does not fit their data go in
// the colour space their data fits (pdf_image_colour_space.h).

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>

struct PdfMergeFailure {
    QString path;
    QString message;
};

// How much page content one source may decode to: `allowance` plus
// `ratio` times the file's size. Every page that the page tree lists counts,
// as often as it is listed, and so does a source listed twice in the job.
struct PdfContentLimit {
    size_t allowance;
    size_t ratio;
    size_t bytesFor(size_t fileBytes) const;
};

struct PdfMergeResult {
    // The output path; empty when the output could not be written.
    QString file;
    int pageCount = 0;
    // Sources that are no readable file (missing, a folder), could not be
    // read as PDF documents, gave no page, or whose page content or field
    // appearances decode to more than their limit
    // (PdfContentLimit); the pages of the others are in the output all the
    // same.
    QList<PdfMergeFailure> failures;
    bool ok() const { return !file.isEmpty() && failures.isEmpty(); }
};

class PdfMergerUtil {
public:
    static constexpr double kA4Width = 595;
    static constexpr double kA4Height = 842;
    // A few kilobytes of compressed page content can stand for gigabytes
    // once decoded (zlib packs blanks a thousand to one, and a filter may be
    // applied twice), and the merge, the preview and the renderer all decode
    // it. Real page content, text or vector drawings, packs no better than
    // some ten to one, and the file's fonts and pictures count in its size:
    // a hundred times the file is far from any real document and far below
    // any bomb, and it keeps the work of the merge in step with the bytes
    // downloaded. The allowance lets small files of very regular content
    // through (the job limit of before, so nothing printable before is
    // refused now).
    static constexpr size_t kContentAllowance = size_t(8) << 20;
    static constexpr size_t kContentRatio = 100;
    static constexpr PdfContentLimit kContentLimit{kContentAllowance, kContentRatio};

    // Writes the merged document to `outputPath`, replacing any file there.
    // `contentLimit` is the print job's
    // limit; the fuzzer lowers the allowance so that its inputs spend their
    // time in the merge rather than in zlib.
    static PdfMergeResult mergePdfs(const QStringList& paths, const QString& outputPath,
                                    PdfContentLimit contentLimit = kContentLimit);
};
