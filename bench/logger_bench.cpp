// The cost of one debug record with a map of 20 entries, formatted in full
// and handed to a sink that drops it.

#include "core/base/utils/console.h"
#include "core/base/utils/logger.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoggerDebugMap20(benchmark::State& state) {
    size_t bytes = 0;
    // The sink adds to `bytes` by reference, so `bytes` is declared before the logger and outlives
    // it.
    Logger log(QStringLiteral("bench"), LoggerLevel::debug,
               std::make_unique<Console>([&bytes](const QByteArray& text) { bytes += size_t(text.size()); }));
    // Filled once, with key0 to key19, before the timed loop, so building the entries is not part
    // of the measured time.
    auto param = std::make_shared<LogValue::Map>();
    for (int i = 0; i < 20; ++i)
        param->emplace_back(QStringLiteral("key%1").arg(i), LogValue(QStringLiteral("value number %1").arg(i)));
    for (auto _ : state) {
        // The argument list and the LogValue around the shared map are built anew in each
        // iteration, so their cost counts.
        log.debug({"endPoint:", "https://service.invalid/quorvelmanager/f.php", "func:", "memberList", "param:",
                   LogValue(param)});
    }
    // Makes the byte total count as used, so the compiler cannot discard the sum as dead.
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoggerDebugMap20);

// Times one error record of three short strings; its sink ignores the text, so no byte total is
// kept.
void BM_LoggerErrorCallStack(benchmark::State& state) {
    Logger log(QStringLiteral("bench"), LoggerLevel::debug, std::make_unique<Console>([](const QByteArray&) {}));
    for (auto _ : state) log.error({"Agent.asyncCall(", "failure", ")"});
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoggerErrorCallStack);

}  // namespace
