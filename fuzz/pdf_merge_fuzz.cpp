// Feeds hostile PDF files to the merge of a print job's documents. The first
// byte holds the flags: bit 0 two sources instead of one (the next two bytes,
// little-endian, give the first one's length), bit 1 the first source listed
// again at the end, bit 2 a missing file listed first. The rest of the input
// is the sources' bytes.
//
// The merge must neither crash nor hang, must always write its output, and
// must account for every listed path: a missing file, or a source that
// gives no page, is reported as a failure of that very path, never dropped
// in silence. The output must read back as a PDF of exactly the pages counted,
// all of them A4.
//
// With FUZZ_SEED_OUT=<dir> in the environment the program writes seeds made
// of the service double's documents into <dir> and exits.

#include "core/base/utils/console.h"
#include "core/base/utils/logger.h"
#include "tools/pdf_merger_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

enum Flags : uint8_t { kTwoSources = 1, kFirstAgainLast = 2, kMissingFirst = 4 };

// Inputs whose content decodes to megabytes spent three quarters of the
// time in zlib at the print job's allowance; the same checks run at a lower
// one, with the job's ratio.
constexpr PdfContentLimit kContentLimit{size_t(256) << 10, PdfMergerUtil::kContentRatio};

// Memory-backed when the system has it: the merge syncs what it saves.
QString tempRoot() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

struct Folder {
    QTemporaryDir dir{tempRoot() + QStringLiteral("/fuzz_pdf_merge-XXXXXX")};
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

Folder& folder() {
    static Folder f = [] {
        // The records themselves are not under test here; keep the run quiet.
        logger().setConsole(std::make_unique<Console>([](const QByteArray&) {}));
        return Folder();
    }();
    return f;
}

void writeFile(const QString& path, const uint8_t* data, size_t size) {
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
}

// The page count of the written output, every page checked to be A4.
int outputPages(const QString& path) {
    // Read from memory: qpdf reading a file seeks before each read.
    QFile file(path);
    check(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("output", bytes.constData(), size_t(bytes.size()));
    const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    for (auto page : pages) {
        const auto box = page.getMediaBox().getArrayAsRectangle();
        check(box.llx == 0 && box.lly == 0 && box.urx == PdfMergerUtil::kA4Width && box.ury == PdfMergerUtil::kA4Height);
    }
    return int(pages.size());
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeSeed(const std::string& dir, const std::string& name, uint8_t flags, const std::string& first,
               const std::string& second) {
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.put(char(flags));
    if (flags & kTwoSources) {
        const size_t length = first.size() < 0xffff ? first.size() : 0xffff;
        out.put(char(length & 0xff));
        out.put(char(length >> 8));
    }
    out << first << second;
}

// A small PDF file of the given objects (numbered from 1, the first is the
// catalogue) with a correct cross-reference table.
std::string pdfFile(const std::vector<std::string>& objects) {
    std::string out = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        std::string number = std::to_string(offset);
        out += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    out += "trailer\n<</Size " + std::to_string(objects.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

std::string stream(const std::string& data) {
    return "<</Length " + std::to_string(data.size()) + ">>stream\n" + data + "\nendstream";
}

// A page that shows one image tagged with a profile whose header names RGB
// but that declares one channel; `entries` are the image's own, `data` its
// stream.
std::string imageDocument(const std::string& entries, const std::string& data) {
    std::string profile(40, '\0');
    profile.replace(16, 4, "RGB ");
    profile.replace(36, 4, "acsp");
    return pdfFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 200 200]>>",
                    "<</Type/Page/Parent 2 0 R/Contents 4 0 R/Resources<</XObject<</Im 5 0 R>>>>>>",
                    stream("q 100 0 0 100 50 50 cm /Im Do Q"),
                    "<</Type/XObject/Subtype/Image/Width 2/Height 2/BitsPerComponent 8/ColorSpace[/ICCBased 6 0 R]" +
                        entries + "/Length " + std::to_string(data.size()) + ">>stream\n" + data + "\nendstream",
                    "<</N 1/Alternate/DeviceGray/Length 40>>stream\n" + profile + "\nendstream"});
}

// Images whose profile does not fit their data: raw grey data, a JPEG
// header of one component, a JPEG 2000 codestream and a JP2 file of one
// channel.
std::vector<std::string> imageDocuments() {
    const std::string jpeg("\xff\xd8\xff\xc0\x00\x0b\x08\x00\x02\x00\x02\x01\x01\x11\x00\xff\xd9", 17);
    const std::string codestream(
        "\xff\x4f\xff\x51\x00\x29\x00\x00\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x01\x07\x01\x01\xff\xd9",
        47);
    const std::string jp2(
        "\x00\x00\x00\x0cjP  \x0d\x0a\x87\x0a"
        "\x00\x00\x00\x2ejp2h"
        "\x00\x00\x00\x16ihdr\x00\x00\x00\x02\x00\x00\x00\x02\x00\x01\x07\x07\x00\x00"
        "\x00\x00\x00\x10" "cdef\x00\x01\x00\x00\x00\x00\x00\x01"
        "\x00\x00\x00\x08jp2c",
        66);
    return {imageDocument("", std::string("\x10\x80\xc0\xff", 4)), imageDocument("/Filter/DCTDecode", jpeg),
            imageDocument("/Filter/JPXDecode", codestream), imageDocument("/Filter/JPXDecode/SMaskInData 0", jp2)};
}

// Small documents of the shapes the merge meets: page boxes inherited,
// rotated, scaled, cropped, trimmed, landscape, several content streams,
// shared resources, a page tree listing one page twice, annotations and
// form fields with and without appearances, and layers.
std::vector<std::string> smallDocuments() {
    const std::string catalog = "<</Type/Catalog/Pages 2 0 R>>";
    const std::string square = stream("q 0.2 0.4 0.8 rg 10 10 100 100 re f Q");
    return {
        pdfFile({catalog, "<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 595 842]>>",
                 "<</Type/Page/Parent 2 0 R/Contents 4 0 R/Resources<<>>>>", square}),
        pdfFile({catalog, "<</Type/Pages/Kids[3 0 R 5 0 R 6 0 R]/Count 3>>",
                 "<</Type/Page/Parent 2 0 R/MediaBox[0 0 842 595]/Rotate 90/Contents 4 0 R>>", square,
                 "<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 400]/CropBox[10 10 290 390]/UserUnit 2"
                 "/Contents[4 0 R 4 0 R]>>",
                 "<</Type/Page/Parent 2 0 R/MediaBox[-100 -100 100 100]/Rotate -270/Contents 4 0 R>>"}),
        pdfFile({catalog, "<</Type/Pages/Kids[3 0 R 3 0 R]/Count 2>>",
                 "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents 4 0 R"
                 "/Resources<</XObject<</X 5 0 R>>>>>>",
                 stream("/X Do"),
                 "<</Type/XObject/Subtype/Form/BBox[0 0 10 10]/Length 12>>stream\n0 0 5 5 re f\nendstream"}),
        pdfFile({catalog, "<</Type/Pages/Kids[3 0 R]/Count 1/CropBox[10 10 290 390]>>",
                 "<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 400]/TrimBox[40 40 260 360]/Rotate 270"
                 "/Contents 4 0 R/Annots[5 0 R 6 0 R 8 0 R]>>",
                 square,
                 "<</Type/Annot/Subtype/FreeText/Rect[20 20 120 80]/F 4/Contents(A note \\(1\\) on\rtwo lines)"
                 "/DA(/Helv 9 Tf 1 0 0 rg)/Q 1/BS<</W 2>>>>",
                 "<</Type/Annot/Subtype/Square/Rect[20 100 120 180]/F 20/AP<</N 7 0 R>>>>",
                 "<</Type/XObject/Subtype/Form/BBox[0 0 10 10]/Matrix[1 0 0 1 5 5]/Length 12>>stream\n"
                 "0 0 5 5 re f\nendstream",
                 "<</Type/Annot/Subtype/FreeText/Rect[150 20 250 80]/F 4/Contents<FEFF505A5F97597D0041>"
                 "/DA(0.5 g /F 0 Tf)/Border[0 0 1]>>"}),
        pdfFile({"<</Type/Catalog/Pages 2 0 R/AcroForm<</Fields[5 0 R 6 0 R]/NeedAppearances true"
                 "/DR<</Font<</Helv<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>>>>>/DA(/Helv 0 Tf 0 g)>>"
                 "/OCProperties<</OCGs[8 0 R 9 0 R]/D<</BaseState/OFF/ON[9 0 R]"
                 "/AS[<</Event/Print/OCGs[8 0 R]/Category[/Print]>>]>>>>>>",
                 "<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 300 400]>>",
                 "<</Type/Page/Parent 2 0 R/Contents 4 0 R/Annots[5 0 R 6 0 R]"
                 "/Resources<</Properties<</A 8 0 R/B 9 0 R>>>>>>",
                 stream("/OC /A BDC 0 0 100 100 re f EMC /OC /B BDC 100 100 50 50 re f EMC"),
                 "<</Type/Annot/Subtype/Widget/FT/Tx/T(name)/V(Li Lei)/Rect[10 300 200 330]/F 4/OC 9 0 R"
                 "/AP<</N 7 0 R>>>>",
                 "<</Type/Annot/Subtype/Widget/FT/Btn/Ff 49152/T(choice)/V/B/Rect[10 250 30 270]/F 4/AS/Off"
                 "/AP<</N<</B 7 0 R/Off 7 0 R>>>>>>",
                 "<</Type/XObject/Subtype/Form/BBox[0 0 190 30]/Resources<<>>/Length 11>>stream\n"
                 "/Tx BMC EMC\nendstream",
                 "<</Type/OCG/Name(Answers)/Usage<</Print<</PrintState/ON>>>>>>",
                 "<</Type/OCG/Name(Hints)>>"}),
        // Comments without appearances, on a page that inherits a turn
        // past a full one.
        pdfFile({catalog, "<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 300 400]/Rotate 450>>",
                 "<</Type/Page/Parent 2 0 R/Contents 4 0 R/Annots[5 0 R 6 0 R 7 0 R 8 0 R 9 0 R 10 0 R 11 0 R]>>",
                 square,
                 "<</Type/Annot/Subtype/Highlight/Rect[10 10 200 60]/F 4/C[1 1 0]/CA 0.5"
                 "/QuadPoints[10 60 200 60 10 40 200 40 10 30 100 30 10 10 100 10]>>",
                 "<</Type/Annot/Subtype/Squiggly/Rect[10 60 200 90]/F 4/C[0 0 1]/QuadPoints[10 90 200 90 10 60 200 60]>>",
                 "<</Type/Annot/Subtype/Line/Rect[0 100 300 200]/F 4/L[20 150 280 150]/LE[/OpenArrow/Slash]"
                 "/LL -20/LLE 5/LLO 3/IC[0 1 0]/BS<</W 3/S/D/D[4 2]>>>>",
                 "<</Type/Annot/Subtype/Circle/Rect[10 200 100 260]/F 4/C[0 0 0 1]/IC[0.5]/RD[2 2 2 2]/Border[0 0 2]>>",
                 "<</Type/Annot/Subtype/PolyLine/Rect[100 200 300 300]/F 4/Vertices[110 210 200 290 290 210]"
                 "/LE[/ClosedArrow/Diamond]/C[1 0 0]>>",
                 "<</Type/Annot/Subtype/Ink/Rect[10 300 150 390]/F 4/InkList[[20 310 60 380 100 320][130 350]]/C[0 0 1]>>",
                 "<</Type/Annot/Subtype/Text/Rect[200 350 220 370]/F 28/C[1 0.5 0]/Name/Comment>>"}),
        // Fields without appearances, in Chinese and Latin, laid out every way.
        pdfFile({"<</Type/Catalog/Pages 2 0 R/AcroForm<</Fields[5 0 R 6 0 R 7 0 R 8 0 R]"
                 "/DR<</Font<</Helv<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding"
                 "/FirstChar 32/Widths[278 278]>>>>>>/DA(/Helv 0 Tf 0 g)>>>>",
                 "<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 300 400]>>",
                 "<</Type/Page/Parent 2 0 R/Contents 4 0 R/Annots[5 0 R 6 0 R 7 0 R 8 0 R]>>", square,
                 "<</Type/Annot/Subtype/Widget/FT/Tx/T(name)/V<FEFF6797 5C0F 6EE1 0020 00E9>/Q 1"
                 "/Rect[10 10 200 40]/F 4/MK<</BG[1 1 0.8]/BC[0 0 1]>>>>",
                 "<</Type/Annot/Subtype/Widget/FT/Tx/T(notes)/Ff 4096/V(first\rsecond \(line\) of words)"
                 "/DA(/Helv 9 Tf 0 0 1 rg)/Q 2/Rect[10 50 200 120]/F 4>>",
                 "<</Type/Annot/Subtype/Widget/FT/Tx/T(code)/Ff 16777216/MaxLen 6/V(4242)/Rect[10 130 200 160]/F 4>>",
                 "<</Type/Annot/Subtype/Widget/FT/Ch/T(class)/Opt[(One)[(b)<FEFF4E94 5E74>](Three)]/TI 1"
                 "/V[(b)(Three)]/Rect[10 170 200 260]/F 4/DA(/Helv 12 Tf 0 g)>>"}),
    };
}

void writeSeeds(const std::string& dir) {
    std::vector<std::string> documents = smallDocuments();
    for (std::string& document : imageDocuments()) documents.push_back(std::move(document));
    // The service double's documents that fit the run's input length.
    for (const auto& file : std::filesystem::directory_iterator(FUZZ_DOCUMENT_DIR))
        if (file.path().extension() == ".pdf" && file.file_size() < 8192) documents.push_back(fileText(file.path()));
    for (size_t i = 0; i < documents.size(); ++i) {
        writeSeed(dir, "one_" + std::to_string(i), 0, documents[i], "");
        writeSeed(dir, "again_" + std::to_string(i), kFirstAgainLast | kMissingFirst, documents[i], "");
        const std::string& next = documents[(i + 1) % documents.size()];
        writeSeed(dir, "two_" + std::to_string(i), kTwoSources, documents[i], next);
    }
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("FUZZ_SEED_OUT")) {
        writeSeeds(dir);
        std::exit(0);
    }
    check(folder().dir.isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Folder& f = folder();
    const uint8_t flags = data[0];
    ++data;
    --size;

    const QString first = f.path("a.pdf");
    const QString second = f.path("b.pdf");
    const QString missing = f.path("missing.pdf");
    const QString output = f.path("合并后文档.pdf");
    QStringList paths;
    if (flags & kMissingFirst) paths.append(missing);
    if (flags & kTwoSources) {
        if (size < 2) return 0;
        size_t length = size_t(data[0]) | size_t(data[1]) << 8;
        data += 2;
        size -= 2;
        if (length > size) length = size;
        writeFile(first, data, length);
        writeFile(second, data + length, size - length);
        paths << first << second;
    } else {
        writeFile(first, data, size);
        paths << first;
    }
    if (flags & kFirstAgainLast) paths.append(first);

    const PdfMergeResult result = PdfMergerUtil::mergePdfs(paths, output, kContentLimit);
    check(result.file == output);
    bool missingReported = false;
    for (const PdfMergeFailure& failure : result.failures) {
        check(paths.contains(failure.path));
        check(!failure.message.isEmpty());
        missingReported = missingReported || failure.path == missing;
    }
    check(missingReported == paths.contains(missing));
    // Each listed path that did not fail gave at least one page; with one
    // source this says exactly that it gave pages or failed.
    check(result.pageCount >= int(paths.size()) - int(result.failures.size()));
    check(outputPages(output) == result.pageCount);

    QFile::remove(first);
    QFile::remove(second);
    QFile::remove(output);
    return 0;
}
