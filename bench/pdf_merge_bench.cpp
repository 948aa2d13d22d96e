// The merge step of printing: a 20-page textbook unit with text and
// pictures, merged alone and together with the other documents a print
// job typically holds.

#include "tools/pdf_merger_util.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString document(const char* name) {
    // __FILE__ is relative to the build folder; the source folder is not.
    const QDir files(QStringLiteral(MANAGER_SOURCE_DIR "/tools/service_double/files"));
    return files.filePath(QString::fromUtf8(name));
}

void run(benchmark::State& state, const QStringList& paths) {
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("合并后文档.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const PdfMergeResult result = PdfMergerUtil::mergePdfs(paths, output);
        if (!result.ok() || result.pageCount == 0) {
            state.SkipWithError("merge failed");
            return;
        }
        pages = result.pageCount;
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(QFileInfo(output).size());
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MergeTextbookUnit(benchmark::State& state) { run(state, {document("教材第一单元.pdf")}); }

void BM_MergeTextbookUnitWithOthers(benchmark::State& state) {
    run(state, {document("教材第一单元.pdf"), document("语文练习.pdf"), document("math-exercise-2p.pdf"),
                document("landscape-a4.pdf"), document("单词卡片.pdf")});
}

}

BENCHMARK(BM_MergeTextbookUnit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeTextbookUnitWithOthers)->Unit(benchmark::kMillisecond);
