// The print pipeline on a 20-page A4 textbook unit with text and pictures:
// merge it onto A4 pages, then turn the merged PDF into the page maps the
// print channel carries (300 dpi PNGs). `mutool draw -r 300` on the same
// merged file, in the same run, is the yardstick.

#include "common/widget/custom_print_popup/page_render_pipeline.h"
#include "tools/pdf_merger_util.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString textbookUnit() {
    // __FILE__ is relative to the build folder; the source folder is not.
    const QDir files(QStringLiteral(MANAGER_SOURCE_DIR "/tools/service_double/files"));
    return files.filePath(QStringLiteral("教材第一单元.pdf"));
}

// The merged document every render case starts from, made once.
const QString& mergedDocument() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString out = dir.filePath(QStringLiteral("合并后文档.pdf"));
        return PdfMergerUtil::mergePdfs({textbookUnit()}, out).ok() ? out : QString();
    }();
    return path;
}

void perPage(benchmark::State& state, int pages, qint64 bytes = -1) {
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    if (bytes >= 0) state.counters["MB png"] = double(bytes) / 1e6;
}

qint64 pngBytes(const RenderOutcome& outcome) {
    qint64 total = 0;
    for (const PageMap& page : outcome.pages) total += page.data.size();
    return total;
}

// Merge, then all page maps: what one print of the document costs.
void BM_PrintPipeline(benchmark::State& state) {
    QTemporaryDir dir;
    const QString merged = dir.filePath(QStringLiteral("合并后文档.pdf"));
    int pages = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const PdfMergeResult result = PdfMergerUtil::mergePdfs({textbookUnit()}, merged);
        if (!result.ok() || result.pageCount == 0) {
            state.SkipWithError("merge failed");
            return;
        }
        const RenderOutcome outcome = renderPdfPages(merged);
        if (!outcome.ok()) {
            state.SkipWithError(outcome.error.toStdString().c_str());
            return;
        }
        pages = int(outcome.pages.size());
        bytes = pngBytes(outcome);
    }
    perPage(state, pages, bytes);
}

// The render step alone, by PNG compression level and raw pages held.
void BM_RenderMerged(benchmark::State& state) {
    const RenderOptions options{.maxRawPages = int(state.range(1)), .pngCompression = int(state.range(0))};
    int pages = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const RenderOutcome outcome = renderPdfPages(mergedDocument(), options);
        if (!outcome.ok()) {
            state.SkipWithError(outcome.error.toStdString().c_str());
            return;
        }
        pages = int(outcome.pages.size());
        bytes = pngBytes(outcome);
    }
    perPage(state, pages, bytes);
}

void BM_MutoolDraw(benchmark::State& state) {
    const QString mutool = QStandardPaths::findExecutable(QStringLiteral("mutool"));
    if (mutool.isEmpty()) {
        state.SkipWithError("mutool not installed (Debian package mupdf-tools)");
        return;
    }
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(mutool, {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("300"),
                         QStringLiteral("-o"), dir.filePath(QStringLiteral("out%d.png")), mergedDocument()});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("mutool draw failed");
            return;
        }
        pages = int(QDir(dir.path()).entryList({QStringLiteral("out*.png")}, QDir::Files).size());
    }
    qint64 bytes = 0;
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList({QStringLiteral("out*.png")}, QDir::Files)) bytes += f.size();
    perPage(state, pages, bytes);
}

}

BENCHMARK(BM_PrintPipeline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RenderMerged)
    ->ArgNames({"png", "raw"})
    ->Args({1, 4})
    ->Args({0, 4})
    ->Args({6, 4})
    ->Args({1, 1})
    ->Args({1, 8})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_MutoolDraw)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv) {
    // Qt PDF and QImage need an application object; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // `--write-merged PATH`: only write the merged document, for the
    // yardstick's peak-memory run on the same file.
    if (argc == 3 && QByteArray(argv[1]) == "--write-merged")
        return PdfMergerUtil::mergePdfs({textbookUnit()}, QString::fromLocal8Bit(argv[2])).ok() ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
