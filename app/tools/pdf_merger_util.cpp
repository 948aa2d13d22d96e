#include "tools/pdf_merger_util.h"

#include "core/base/utils/logger.h"
#include "tools/pdf_c_locale.h"
#include "tools/pdf_content_budget.h"
#include "tools/pdf_image_colour_space.h"
#include "tools/pdf_print_layers.h"
#include "tools/pdf_printed_annotations.h"
#include "tools/pdf_visible_box.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Throws when the decoded content of all the pages together is more than
// `limit`, or when some of it cannot be decoded. Each stream is decoded on its own, straight into the budget, so
// the decoding stops at the limit instead of buffering a whole stream first.
void checkContentSize(const std::vector<QPDFPageObjectHelper>& pages, size_t limit, size_t ratio) {
    PdfContentBudget budget(limit);
    for (const QPDFPageObjectHelper& page : pages) {
        QPDFObjectHandle contents = QPDFPageObjectHelper(page).getObjectHandle().getKey("/Contents");
        const std::vector<QPDFObjectHandle> streams =
            contents.isArray() ? contents.getArrayAsVector() : std::vector<QPDFObjectHandle>{contents};
        for (QPDFObjectHandle stream : streams) {
            if (!stream.isStream()) continue;
            bool filtered = false, ok = false;
            try {
                ok = stream.pipeStreamData(&budget, &filtered, 0, qpdf_dl_specialized, /*suppress_warnings=*/true);
            } catch (const std::exception&) {
                if (!budget.exceeded()) throw;
            }
            if (budget.exceeded())
                throw std::runtime_error("the document's pages hold more than " + pdfSizeText(limit) +
                                         " of content once decoded, over " + std::to_string(ratio) +
                                         " times the file's size");
            // Checked here, the content can be copied as it is encoded (placePages).
            if (!ok || !filtered) throw std::runtime_error("a page's content cannot be decoded");
        }
    }
}

QPDFObjectHandle newA4Page(QPDF& out, const std::string& content, QPDFObjectHandle xobjects) {
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle(
                                     {0, 0, PdfMergerUtil::kA4Width, PdfMergerUtil::kA4Height}));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    if (xobjects.isInitialized()) resources.replaceKey("/XObject", xobjects);
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&out, content));
    return out.makeIndirectObject(page);
}

// Places every page of `source`, a file of `fileBytes`, on a new A4 page of
// `out`, each as a reader shows it: its visible box, its printed
// annotations over it, and its layers as printing sets them, which are
// added to `layers`. Returns the number of pages placed. A source goes in
// whole or not at all: when qpdf throws halfway, the pages already placed
// are taken out again (what they copied is left unreferenced, so it is not
// written), then the error goes on.
int placePages(QPDF& out, QPDF& source, size_t fileBytes, PdfContentLimit contentLimit,
               std::vector<PdfPrintLayer>& layers) {
    QPDFPageDocumentHelper outPages(out);
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(source).getAllPages();
    // A damaged file without a page tree reads as a document of no pages;
    // it must not vanish from the print job unnoticed.
    if (pages.empty()) throw std::runtime_error("the document has no pages");
    const size_t limit = contentLimit.bytesFor(fileBytes);
    checkContentSize(pages, limit, contentLimit.ratio);
    PdfPrintedAnnotations annotations(source, limit);
    // What the source brings in is numbered after what is there.
    const int firstObject = int(out.getObjectCount()) + 1;
    std::vector<QPDFPageObjectHelper> placed;
    try {
        for (QPDFPageObjectHelper sourcePage : pages) {
            // The form keeps the page's own rotation, which qpdf takes
            // only as 90, 180 or 270 set on the page itself: a page that
            // inherits it, or says -90 or 450, would go in upright while
            // its annotations turn. Its bounding box, qpdf's trim box,
            // becomes the box a reader shows.
            if (const int rotation = shownRotation(sourcePage);
                rotation != 0 || !sourcePage.getAttribute("/Rotate", false).isNull())
                sourcePage.getObjectHandle().replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotation));
            QPDFObjectHandle form = sourcePage.getFormXObjectForPage();
            form.getDict().replaceKey("/BBox", QPDFObjectHandle::newFromRectangle(visiblePageBox(sourcePage)));
            // qpdf decodes the page's content into the form, for the writer
            // to compress it anew: hundreds of megabytes for a book. One
            // stream, as most pages have, goes over as it is encoded.
            QPDFObjectHandle contents = sourcePage.getObjectHandle().getKey("/Contents");
            if (contents.isStream())
                form.replaceStreamData(contents.getRawStreamData(), contents.getDict().getKey("/Filter"),
                                       contents.getDict().getKey("/DecodeParms"));
            // The annotations go in a form of their own over the page's,
            // so that the page's content is still copied as it is encoded.
            QPDFObjectHandle annotationForm = annotations.formFor(sourcePage, form);
            form = out.copyForeignObject(form);
            QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
            xobjects.replaceKey("/Fx0", form);
            if (annotationForm.isInitialized()) {
                annotationForm = out.copyForeignObject(annotationForm);
                xobjects.replaceKey("/Fx1", annotationForm);
            }
            QPDFObjectHandle page = newA4Page(out, "", xobjects);
            QPDFPageObjectHelper target(page);
            // Scaled up or down to fit, proportions kept, centred.
            const QPDFObjectHandle::Rectangle a4{0, 0, PdfMergerUtil::kA4Width, PdfMergerUtil::kA4Height};
            std::string content = target.placeFormXObject(form, "/Fx0", a4, /*invert_transformations=*/false,
                                                          /*allow_shrink=*/true, /*allow_expand=*/true);
            // The same box and matrix give the same placement.
            if (annotationForm.isInitialized())
                content += target.placeFormXObject(annotationForm, "/Fx1", a4, false, true, true);
            page.replaceKey("/Contents", QPDFObjectHandle::newStream(&out, content));
            outPages.addPage(target, false);
            placed.push_back(target);
        }
        // The images may decode to as much as the page content may.
        fitImageColourSpaces(out, firstObject, limit);
        std::vector<PdfPrintLayer> sourceLayers = printLayersOf(out, source);
        layers.insert(layers.end(), sourceLayers.begin(), sourceLayers.end());
    } catch (const std::exception&) {
        for (QPDFPageObjectHelper& page : placed) outPages.removePage(page);
        throw;
    }
    return int(pages.size());
}

// The merged document of the listed files that are not `skipped`, written
// to memory; `written` stays empty when qpdf could not write it, with the
// reason in `writeError`.
PdfMergeResult mergeInMemory(const QStringList& paths, const QSet<qsizetype>& skipped, PdfContentLimit contentLimit,
                             std::shared_ptr<Buffer>& written, QString& writeError) {
    PdfMergeResult result;
    QPDF out;
    out.emptyPDF();
    out.setSuppressWarnings(true);
    QPDFPageDocumentHelper outPages(out);
    std::vector<PdfPrintLayer> layers;

    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        if (skipped.contains(i)) continue;
        try {
            // A missing document, or a folder where it should be, is a page
            // set that will not print: it is reported like a damaged one.
            if (const QFileInfo info(path); !info.isFile())
                throw std::runtime_error(info.exists() ? "not a file" : "no such file");
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
            const QByteArray bytes = file.readAll();
            file.close();
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            // Copy stream data at once, so the source can go before saving.
            source->setImmediateCopyFrom(true);
            const std::string name = QFileInfo(path).fileName().toStdString();
            source->processMemoryFile(name.c_str(), bytes.constData(), size_t(bytes.size()));
            const int count = placePages(out, *source, size_t(bytes.size()), contentLimit, layers);
            result.pageCount += count;
            // The rule looks at the path's first place in the list, so a
            // path listed again last still gets its blank page.
            if (count % 2 == 1 && paths.size() > 1 && paths.indexOf(path) != paths.size() - 1) {
                outPages.addPage(QPDFPageObjectHelper(newA4Page(out, "", {})), false);
                ++result.pageCount;
            }
        } catch (const std::exception& e) {
            const QString message = QString::fromStdString(e.what());
            logger().debug({QStringLiteral("Error processing PDF file ") + path + QStringLiteral(": ") + message});
            result.failures.append({path, message});
        }
    }

    try {
        writePrintLayers(out, layers);
        QPDFWriter writer(out);
        // Optional content came with PDF 1.5.
        if (!layers.empty()) writer.setMinimumPDFVersion("1.5");
        // The sources' streams go out as they came: decoding them to
        // compress them anew would undo the content limit above.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setOutputMemory();
        writer.write();
        written = writer.getBufferSharedPointer();
    } catch (const std::exception& e) {
        written.reset();
        writeError = QString::fromStdString(e.what());
    }
    return result;
}

}

size_t PdfContentLimit::bytesFor(size_t fileBytes) const {
    if (ratio != 0 && fileBytes > (SIZE_MAX - allowance) / ratio) return SIZE_MAX;
    return allowance + ratio * fileBytes;
}

PdfMergeResult PdfMergerUtil::mergePdfs(const QStringList& paths, const QString& outputPath,
                                        PdfContentLimit contentLimit) {
    const PdfCLocale numbers;
    // Some damage shows only when qpdf writes the merged file. Then each
    // source is written alone to find the ones that cannot be, and the job
    // is merged again without them, which are reported like any other.
    QSet<qsizetype> refused;
    QList<PdfMergeFailure> refusals;
    for (;;) {
        std::shared_ptr<Buffer> buffer;
        QString writeError;
        PdfMergeResult result = mergeInMemory(paths, refused, contentLimit, buffer, writeError);
        if (!buffer) {
            bool found = false;
            for (qsizetype i = 0; i < paths.size(); ++i) {
                if (refused.contains(i) || !QFileInfo(paths[i]).isFile()) continue;
                QSet<qsizetype> others;
                for (qsizetype j = 0; j < paths.size(); ++j)
                    if (j != i) others.insert(j);
                std::shared_ptr<Buffer> alone;
                QString aloneError;
                const PdfMergeResult single = mergeInMemory(paths, others, contentLimit, alone, aloneError);
                if (alone || !single.failures.isEmpty()) continue;
                refused.insert(i);
                refusals.append({paths[i], aloneError});
                found = true;
            }
            if (found) continue;
            logger().error({QStringLiteral("Error writing PDF file ") + outputPath + QStringLiteral(": ") + writeError});
            result.failures += refusals;
            return result;
        }
        result.failures += refusals;
        // outside-input: the caller's own path (the job folder's merged file).
        QSaveFile output(outputPath);
        if (!output.open(QIODevice::WriteOnly) ||
            output.write(reinterpret_cast<const char*>(buffer->getBuffer()), qint64(buffer->getSize())) !=
                qint64(buffer->getSize()) ||
            !output.commit()) {
            logger().error({QStringLiteral("Error writing PDF file ") + outputPath + QStringLiteral(": ") +
                            output.errorString()});
            return result;
        }
        result.file = outputPath;
        return result;
    }
}
