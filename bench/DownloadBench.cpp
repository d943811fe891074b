#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/VQRDef.h"
#include "engine/http/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "resources/ResModule.h"
#include "resources/downloads/AbstractDownloader.h"
#include "resources/downloads/ResDownloader.h"
#include "tests/support/ContentServer.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kBodySize = 100u << 20;
constexpr float kFrame = 1.0f / 60;

// One 100 MiB resource on a loopback content server and a data directory, for the whole run.
struct Content {
    testsupport::TempDir dir;
    testsupport::ContentServer server;
    std::string url;
    std::string md5;

    Content() {
        std::string body(kBodySize, '\0');
        for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 131 + i / 4099) & 0xFF);
        md5 = server.AddResource("res/big", std::move(body));
        url = server.BaseUrl() + "res/big." + md5;
        engine::ApplicationInfo info;
        info.persistentDataPath = (dir.path() / "data").string();
        engine::Application::Configure(info);
        VQRDef::InitResSetting();
    }

    fs::path Target(const std::string& name) const { return dir.path() / name; }
};

Content& content() {
    static Content shared;
    return shared;
}

// Frames after the transfer ended only poll the writer, and WaitForActivity has nothing to wait
// for then, so the frames during the transfer are counted apart as well.
struct FrameStats {
    std::int64_t frames = 0;
    double totalUs = 0;
    double maxUs = 0;
    std::int64_t transferFrames = 0;
    double transferUs = 0;
};

// Drives one download the way the client's frame loop does; false when it failed or hung.
bool DownloadInFrames(engine::World& world, bool threaded, const fs::path& target, FrameStats& stats) {
    AbstractDownloader::SetUseThreadDownload(threaded);
    const auto downloader = ResDownloader::Loader(content().url, content().md5, target.string(), "", "");
    if (!downloader) return false;
    downloader->Start();
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(120);
    while (!downloader->IsCompleted()) {
        if (Clock::now() > giveUp) return false;
        engine::http::HttpClient::Get().WaitForActivity(1);
        const bool transferring = engine::http::HttpClient::Get().RunningCount() > 0;
        const Clock::time_point before = Clock::now();
        world.Tick(kFrame);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - before).count();
        ++stats.frames;
        stats.totalUs += us;
        stats.maxUs = std::max(stats.maxUs, us);
        if (!transferring) continue;
        ++stats.transferFrames;
        stats.transferUs += us;
    }
    return downloader->IsSuccess();
}

// A fresh world with the resource module, which polls the writer in threaded mode.
struct Host {
    engine::World world;
    Host() { engine::GameObject::Create("ResModule")->AddComponent<ResModule>(); }
    ~Host() {
        ResModule::Reset();
        AbstractDownloader::ReleaseAll();
        AbstractDownloader::SetUseThreadDownload(false);
    }
};

void BM_DownloadToFile(benchmark::State& state, bool threaded) {
    Content& shared = content();
    Host host;
    const fs::path target = shared.Target(threaded ? "threaded.bytes" : "direct.bytes");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(target);
        state.ResumeTiming();
        FrameStats ignored;
        if (!DownloadInFrames(host.world, threaded, target, ignored)) {
            state.SkipWithError("the download failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kBodySize));
}
BENCHMARK_CAPTURE(BM_DownloadToFile, direct, false)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DownloadToFile, threaded, true)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Exit status of the command, or -1 with errno set when it could not be started.
int Run(const char* const argv[]) {
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (failed != 0) {
        errno = failed;
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The floor: the command-line HTTP tool fetching the same url into a file, process start included.
void BM_CurlToFile(benchmark::State& state) {
    Content& shared = content();
    const std::string target = shared.Target("curl.bytes").string();
    const char* const argv[] = {"curl", "-s", "-o", target.c_str(), shared.url.c_str(), nullptr};
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(target);
        state.ResumeTiming();
        const int status = Run(argv);
        if (status != 0) {
            state.SkipWithError(status < 0 && errno == ENOENT ? "curl is not installed" : "curl failed");
            break;
        }
    }
    if (fs::exists(target) && fs::file_size(target) != kBodySize) state.SkipWithError("curl fetched a wrong size");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kBodySize));
}
BENCHMARK(BM_CurlToFile)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Main-thread cost of the frames while a download runs: only Tick is timed, not the wait for
// network activity between frames.
void BM_FrameTimeDuringDownload(benchmark::State& state, bool threaded) {
    Content& shared = content();
    Host host;
    const fs::path target = shared.Target(threaded ? "frames-threaded.bytes" : "frames-direct.bytes");
    FrameStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(target);
        state.ResumeTiming();
        if (!DownloadInFrames(host.world, threaded, target, stats)) {
            state.SkipWithError("the download failed");
            break;
        }
    }
    const double runs = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["frames"] = static_cast<double>(stats.frames) / runs;
    state.counters["frame_us_mean"] = stats.frames > 0 ? stats.totalUs / static_cast<double>(stats.frames) : 0;
    state.counters["frame_us_max"] = stats.maxUs;
    state.counters["transfer_frames"] = static_cast<double>(stats.transferFrames) / runs;
    state.counters["transfer_frame_us_mean"] =
        stats.transferFrames > 0 ? stats.transferUs / static_cast<double>(stats.transferFrames) : 0;
}
BENCHMARK_CAPTURE(BM_FrameTimeDuringDownload, direct, false)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameTimeDuringDownload, threaded, true)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
