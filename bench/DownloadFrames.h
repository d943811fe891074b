#pragma once
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "resources/ResModule.h"
#include "resources/downloads/AbstractDownloader.h"
#include "resources/downloads/ResDownloader.h"

// The client's frame loop at 30 frames per second around resource downloads, for the download
// benchmarks and the whole-process fetch.
namespace downloadframes {

constexpr int kFramesPerSecond = 30;
constexpr float kFrame = 1.0f / kFramesPerSecond;

// Wall time of the frames and the main thread's own processor time in them: on a busy machine the
// first also counts the time the thread waited for a processor.
struct FrameStats {
    int frames = 0;
    double maxMs = 0, totalMs = 0, maxCpuMs = 0;
};

inline double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A tick, then a sleep until the next frame is due. False when done does not hold within two
// minutes.
inline bool FramesUntil(engine::World& world, const std::function<bool()>& done, FrameStats& stats) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(1'000'000 / kFramesPerSecond);
    const Clock::time_point giveUp = Clock::now() + std::chrono::minutes(2);
    Clock::time_point next = Clock::now();
    while (!done()) {
        if (Clock::now() > giveUp) return false;
        const Clock::time_point before = Clock::now();
        const double cpuBefore = ThreadCpuMs();
        world.Tick(kFrame);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
        stats.frames += 1;
        stats.totalMs += ms;
        stats.maxMs = std::max(stats.maxMs, ms);
        stats.maxCpuMs = std::max(stats.maxCpuMs, ThreadCpuMs() - cpuBefore);
        if (done()) break;
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return true;
}

// A fresh world with the resource module, which finishes the digests and polls the writers.
struct Host {
    engine::World world;
    explicit Host(bool threaded) {
        engine::GameObject::Create("ResModule")->AddComponent<ResModule>();
        AbstractDownloader::SetUseThreadDownload(threaded);
    }
    ~Host() {
        ResModule::Reset();
        AbstractDownloader::ReleaseAll();
        AbstractDownloader::SetUseThreadDownload(false);
    }
};

// Starts one file download per (url, md5), all at once, into folder/f<i>.bytes and runs frames
// until every one called back; the number that failed, or -1 when they did not all end.
inline int DownloadAll(Host& host, const std::vector<std::pair<std::string, std::string>>& files,
                       const std::filesystem::path& folder, FrameStats& stats) {
    int ended = 0, failed = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string target = (folder / ("f" + std::to_string(i) + ".bytes")).string();
        const auto downloader = ResDownloader::Loader(files[i].first, files[i].second, target, "", "");
        if (!downloader) return -1;
        downloader->AddCallback([&](DownloadStatus status, const AbstractDownloader::ByteArray&) {
            ended += 1;
            failed += status == DownloadStatus::Success ? 0 : 1;
        });
        downloader->Start();
    }
    if (!FramesUntil(host.world, [&] { return ended == static_cast<int>(files.size()); }, stats)) return -1;
    return failed;
}

}  // namespace downloadframes
