#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/VQRLog.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"
#include "tests/support/TempDir.h"

namespace {

void BM_LoopFloor(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(++value);
}
BENCHMARK(BM_LoopFloor);

// Below the threshold: must cost about as much as the empty loop.
void BM_SuppressedInfo(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) {
        VQRLog::Info("Bench", "value {0} of {1}", value, "a text");
        benchmark::DoNotOptimize(++value);
    }
}
BENCHMARK(BM_SuppressedInfo);

// One data folder per run, shared by its threads: thread 0 prepares it before the timed loop and
// removes it after, while the others wait at the loop's start and stop barriers.
std::unique_ptr<testsupport::TempDir> folder;
std::FILE* plainFile = nullptr;

void useFreshDataDir() {
    folder = std::make_unique<testsupport::TempDir>();
    engine::ApplicationInfo info;
    info.persistentDataPath = folder->str();
    engine::Application::Configure(info);
}

void BM_WarningToLogFile(benchmark::State& state) {
    if (state.thread_index() == 0) {
        useFreshDataDir();
        engine::Debug::SetConsoleEcho(false);
        VQRLog::CloseLogFilesForTests();
        VQRLog::SetIsLogFile(true);
    }
    int line = 0;
    for (auto _ : state) VQRLog::Warning("Bench", "line {0} from the benchmark", ++line);
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        VQRLog::SetIsLogFile(false);
        VQRLog::CloseLogFilesForTests();
        folder.reset();
    }
}
BENCHMARK(BM_WarningToLogFile)->Threads(1)->Threads(4)->UseRealTime();

// The floor: a ready line of the same shape and length, written and flushed through stdio.
void BM_PlainFwriteFlush(benchmark::State& state) {
    if (state.thread_index() == 0) {
        useFreshDataDir();
        plainFile = std::fopen((folder->str() + "/plain.log").c_str(), "a");
    }
    const std::string text = "[12:34:56.7890] -- 12:34:56.7890: [Bench]: line 123456 from the benchmark\n" +
                             std::string(__FILE__) + ":50\n\n";
    for (auto _ : state) {
        std::fwrite(text.data(), 1, text.size(), plainFile);
        std::fflush(plainFile);
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        std::fclose(plainFile);
        folder.reset();
    }
}
BENCHMARK(BM_PlainFwriteFlush)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
