/*
 * Times resource downloads, driven by a loop of 30 frames per second, against curl fetching the
 * same urls from a loopback server. One shared Content owns the temporary directory, the server
 * and the urls registered so far, so a later benchmark reuses bodies an earlier one made. A
 * benchmark asks for its urls, builds a Host, then empties a folder at the start of each
 * iteration. Two benchmarks time curl first and DownloadAll second and give both times to a
 * FloorRatio; the third keeps only the frame times.
 */
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/DownloadFrames.h"
#include "bench/FloorRatio.h"
#include "core/VQRDef.h"
#include "engine/http/HttpClient.h"
#include "engine/services/Application.h"
#include "tests/support/ContentServer.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using downloadframes::DownloadAll;
using downloadframes::FrameStats;
using downloadframes::Host;

constexpr int kSmallFiles = 2000;

// A fixed pattern, so a body has the same digest in every run. With seed 0 the bytes start 0, 131,
// 6 (262 & 0xFF); the i / 4099 term shifts the 256-byte cycle by one every 4099 bytes. Seeds 256
// apart give equal bytes, so small files 0 and 256 share size and digest but not url.
std::string Body(std::size_t size, unsigned seed) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 131 + i / 4099 + seed) & 0xFF);
    return body;
}

// The loopback content server (the test fixtures' server: a listen backlog of 5, one request per
// connection) and a data directory, for the whole run; bodies are added when first asked for.
struct Content {
    // Declared before the server, so it is destroyed after it.
    testsupport::TempDir dir;
    testsupport::ContentServer server;
    // Map entries stay in place when others are added, so a reference returned by Big stays good
    // for the run.
    std::map<std::size_t, std::pair<std::string, std::string>> big;  // size -> url, md5
    std::vector<std::pair<std::string, std::string>> small;          // url, md5

    // Runs before a Host adds ResModule, because the benchmarks ask for their urls first.
    Content() {
        engine::ApplicationInfo info;
        info.persistentDataPath = (dir.path() / "data").string();
        engine::Application::Configure(info);
        VQRDef::InitResSetting();
    }

    // The name keeps only whole MiB: 256 << 20 becomes res/big256. Two sizes within the same MiB
    // would share a resource name, so pass whole MiB.
    const std::pair<std::string, std::string>& Big(std::size_t size) {
        auto found = big.find(size);
        if (found != big.end()) return found->second;
        const std::string res = "res/big" + std::to_string(size >> 20);
        const std::string md5 = server.AddResource(res, Body(size, 0));
        return big[size] = {server.BaseUrl() + res + "." + md5, md5};
    }

    const std::vector<std::pair<std::string, std::string>>& Small() {
        // Starts from what is already there, so a second call adds nothing. Sizes cycle by i % 8:
        // file 0 has 1024 bytes, file 7 has 8192, file 8 has 1024 again.
        for (int i = static_cast<int>(small.size()); i < kSmallFiles; ++i) {
            const std::string res = "res/small" + std::to_string(i);
            const std::string md5 = server.AddResource(res, Body(1024 + static_cast<std::size_t>(i % 8) * 1024, i));
            small.emplace_back(server.BaseUrl() + res + "." + md5, md5);
        }
        return small;
    }

    // Deletes what the previous iteration left, so no old target file is there when a download
    // starts. The callers run it inside the benchmark loop but outside the sections given to
    // FloorRatio, so it counts in the table's time and not in the ratio.
    fs::path Fresh(const std::string& name) {
        const fs::path folder = dir.path() / name;
        fs::remove_all(folder);
        fs::create_directories(folder);
        return folder;
    }
};

Content& content() {
    static Content shared;
    return shared;
}

// Exit status of the command (its output and messages thrown away), or -1 with errno set when it could not start.
int Run(const std::vector<std::string>& args) {
    // Points into the strings of args, which outlive the child's start; the list must end with a
    // null pointer.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        // posix_spawnp returns its error number instead of setting errno, so it is copied for the
        // caller's ENOENT test.
        errno = failed;
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A 256 MiB bundle with its digest at 30 frames per second, beside the command-line HTTP tool
// fetching it into a file followed by md5sum of that file.
void BM_Download256MiBAt30Fps(benchmark::State& state, bool threaded) {
    // Asked for before the loop, so making 256 MiB of bytes is not timed.
    const auto& [url, md5] = content().Big(256u << 20);
    Host host(threaded);
    FloorRatio ratio;
    for (auto _ : state) {
        const fs::path folder = content().Fresh("big");
        const std::string curled = (folder / "curl.bytes").string();
        int status = 0;
        // Fetch and digest are one floor time, and md5sum runs only when curl succeeded.
        ratio.Floor(FloorRatio::Seconds([&] {
            status = Run({"curl", "-s", "-o", curled, url});
            if (status == 0) status = Run({"md5sum", curled});
        }));
        if (status != 0) {
            state.SkipWithError(status < 0 && errno == ENOENT ? "curl or md5sum is not installed" : "curl failed");
            break;
        }
        // Done between the two timed sections, so neither side pays for deleting the file.
        fs::remove(curled);
        FrameStats stats;
        int failed = -1;
        ratio.Ours(FloorRatio::Seconds([&] { failed = DownloadAll(host, {{url, md5}}, folder, stats); }));
        // Catches both a count of failed files and the -1 of a run that did not finish.
        if (failed != 0) {
            state.SkipWithError("the download failed");
            break;
        }
        state.counters["frames"] = stats.frames;
    }
    ratio.Report(state, "ms", 1e3);
}
// Real time is needed because the work happens largely in child processes and between sleeps,
// which the main thread's processor time would miss. With three iterations the median is the
// middle time, so one slow run does not move it.
BENCHMARK_CAPTURE(BM_Download256MiBAt30Fps, direct, false)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Download256MiBAt30Fps, threaded, true)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// 2,000 small bundles (1 to 8 KiB) started at once at 30 frames per second, beside the
// command-line tool fetching the same urls with its default parallelism (50).
void BM_2000SmallFilesAt30Fps(benchmark::State& state, bool threaded) {
    const auto& files = content().Small();
    Host host(threaded);
    FloorRatio ratio;
    for (auto _ : state) {
        const fs::path folder = content().Fresh("small");
        const fs::path config = folder / "urls.txt";
        {
            // The enclosing block closes the stream, which flushes the list to disk before curl
            // reads it. Outputs are named c<i>, apart from the f<i>.bytes that DownloadAll writes
            // into the same folder.
            std::ofstream list(config);
            for (std::size_t i = 0; i < files.size(); ++i)
                list << "url = \"" << files[i].first << "\"\noutput = \"" << (folder / ("c" + std::to_string(i))).string() << "\"\n";
        }
        int status = 0;
        ratio.Floor(FloorRatio::Seconds([&] { status = Run({"curl", "-s", "-Z", "-K", config.string()}); }));
        if (status != 0) {
            state.SkipWithError("curl failed");
            break;
        }
        FrameStats stats;
        int failed = -1;
        ratio.Ours(FloorRatio::Seconds([&] { failed = DownloadAll(host, files, folder, stats); }));
        state.counters["failed"] = failed;
        if (failed != 0) {
            state.SkipWithError("some downloads failed");
            break;
        }
        state.counters["frames"] = stats.frames;
    }
    ratio.Report(state, "ms", 1e3);
}
BENCHMARK_CAPTURE(BM_2000SmallFilesAt30Fps, direct, false)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_2000SmallFilesAt30Fps, threaded, true)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The longest main-thread frame while a 100 MiB bundle downloads at 30 frames per second, against
// the goal of 20 ms (a frame at 30 per second leaves 33 ms).
void BM_LongestFrameDuring100MiB(benchmark::State& state, bool threaded) {
    const auto& [url, md5] = content().Big(100u << 20);
    Host host(threaded);
    // Declared outside the loop, so the maxima and the mean cover the frames of all iterations.
    FrameStats stats;
    for (auto _ : state) {
        const fs::path folder = content().Fresh("frames");
        if (DownloadAll(host, {{url, md5}}, folder, stats) != 0) {
            state.SkipWithError("the download failed");
            break;
        }
    }
    state.counters["frame_ms_max"] = stats.maxMs;
    state.counters["frame_cpu_ms_max"] = stats.maxCpuMs;
    state.counters["frame_ms_mean"] = stats.frames > 0 ? stats.totalMs / stats.frames : 0;
    state.counters["goal_ms"] = 20;
    // Below 1 meets the goal: a longest frame of 25 ms gives 1.25.
    state.counters["ratio_to_goal"] = stats.maxMs / 20;
}
BENCHMARK_CAPTURE(BM_LongestFrameDuring100MiB, direct, false)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongestFrameDuring100MiB, threaded, true)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
