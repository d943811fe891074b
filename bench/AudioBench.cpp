#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/AudioManager.h"
#include "core/VQRConf.h"
#include "core/VQRDef.h"
#include "engine/audio/AudioComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "resources/ResModule.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "bench/CountedAllocations.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 30;
constexpr int kBlockedNames = 50;
constexpr int kNameSets = 5;  // a set of names is blocked for four updates; five sets take turns

std::string ClipName(int set, int i) { return "n" + std::to_string(set) + "_" + std::to_string(i); }

// A world with the resource module and the audio manager's 20 slots, over a data directory whose
// bundles hold the slot template and the clips "sound/bench/<name>" (one bundle).
class Scene {
public:
    Scene() {
        engine::RegisterAudioComponents();
        packfixture::SourceFolder source(dir_.path() / "source");
        source.File("src/sfx.prefab", json{{"components", {{{"type", "AudioSource"}, {"fields", json::object()}}}}}.dump());
        source.Bundle({{"url", "prefabs/audio/sfx.bytes"}, {"assets", {{{"file", "src/sfx.prefab"}, {"type", "GameObject"}}}}});
        json clips = json::array();
        for (int set = 0; set < kNameSets; ++set)
            for (int i = 0; i < kBlockedNames; ++i) clips.push_back({{"type", "AudioClip"}, {"name", ClipName(set, i)}, {"length", 600}});
        source.Bundle({{"url", "sound/bench.bytes"}, {"assets", clips}});
        engine::ApplicationInfo info;
        info.persistentDataPath = (dir_.path() / "data").string();
        engine::Application::Configure(info);
        VQRDef::InitResSetting();
        VQRConf::InitConfig(R"({"ab_dirs": ["sound"]})");
        source.PackInto(VQRDef::DataResPathNoFileProtocol());
        AssetBundleLoader::LoadManifest(true);
        engine::GameObject::Create("ResModule")->AddComponent<ResModule>();
        world_.Tick(kFrame);
        AudioManager::Instance()->LoadSFXObj();
        for (int set = 0; set < kNameSets; ++set)
            for (int i = 0; i < kBlockedNames; ++i) {
                paths_[set][i] = "sound/bench/" + ClipName(set, i);
                clips_[set][i] = std::make_shared<engine::AudioClip>(ClipName(set, i), 600);
            }
    }
    ~Scene() {
        AudioManager::Reset();
        ResModule::Reset();
        AssetBundleLoader::Clear();
        engine::Application::Configure({});
        VQRDef::InitResSetting();
        VQRConf::ResetForTests();
    }

    AudioManager& manager() { return *AudioManager::Instance(); }
    // One sound per name of a set, each on a stolen slot once the pool is full.
    void PlaySet(int set, bool byPath) {
        for (int i = 0; i < kBlockedNames; ++i) {
            const std::shared_ptr<ClipInfo>& info = manager().GetEmptyAudioInfo();
            if (byPath) {
                info->Path = paths_[set][i];
            } else {
                info->Clip = clips_[set][i];
            }
            info->Loop = true;
            benchmark::DoNotOptimize(manager().PlaySFX(info));
        }
    }

private:
    testsupport::TempDir dir_;
    engine::World world_;
    std::array<std::array<std::string, kBlockedNames>, kNameSets> paths_;
    std::array<std::array<std::shared_ptr<engine::AudioClip>, kBlockedNames>, kNameSets> clips_;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The per-frame update with all 20 slots busy and 50 names blocked: each iteration blocks a set of
// names (untimed) and times the four updates until they play again, so every timed update meets
// 50 entries, and 20 playing slots.
void BM_Update(benchmark::State& state) {
    Scene& scene = TheScene();
    long counted = 0;
    int set = 0;
    for (auto _ : state) {
        scene.PlaySet(set, false);
        set = (set + 1) % kNameSets;
        counted += countedallocations::During([&] {
            const Clock::time_point start = Clock::now();
            for (int update = 0; update < 4; ++update) scene.manager().Update();
            state.SetIterationTime(Seconds(start) / 4);
        });
    }
    state.counters["allocs/update"] = counted / (4.0 * static_cast<double>(state.iterations()));
    state.counters["busy"] = scene.manager().playSFXCount();
}
BENCHMARK(BM_Update)->UseManualTime();

// Floor: the same bookkeeping as a plain loop: 20 slots checked and counted, 50 counters stepped.
void BM_UpdateFloor(benchmark::State& state) {
    struct Slot {
        bool inUse = true, playing = true;
        float x = 0;
    };
    std::array<Slot, 20> slots{};
    std::array<int, kBlockedNames> counts{};
    for (auto _ : state) {
        int playing = 0;
        for (Slot& slot : slots)
            if (slot.inUse && slot.playing) {
                slot.x += 0.0f;
                ++playing;
            }
        for (int& count : counts)
            if (count >= 0) --count;
        counts.fill(3);
        benchmark::DoNotOptimize(playing);
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_UpdateFloor);

// GetEmptyAudioInfo and PlaySFX on a full pool, so each sound steals: with the clip given (the
// widget kit's way) and by path (the effects' way, loading through the resources). One update
// between sets, untimed, ends the blocking of the set played five sets ago.
void BM_StealAndPlay(benchmark::State& state) {
    Scene& scene = TheScene();
    const bool byPath = state.range(0) == 1;
    for (int set = 0; set < kNameSets; ++set) {
        scene.PlaySet(set, byPath);
        scene.manager().Update();
    }
    long counted = 0;
    int set = 0;
    for (auto _ : state) {
        counted += countedallocations::During([&] {
            const Clock::time_point start = Clock::now();
            scene.PlaySet(set, byPath);
            state.SetIterationTime(Seconds(start) / kBlockedNames);
        });
        scene.manager().Update();
        set = (set + 1) % kNameSets;
    }
    state.counters["allocs/play"] = counted / (static_cast<double>(kBlockedNames) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StealAndPlay)->ArgName("byPath")->Arg(0)->Arg(1)->UseManualTime();

// Floor: a plain scan of 20 slots for the one to steal, then its fields set.
void BM_StealFloor(benchmark::State& state) {
    struct Slot {
        int priority = 0;
        float time = 0;
        int handle = 0;
    };
    std::array<Slot, 20> slots{};
    for (int i = 0; i < 20; ++i) slots[i].time = static_cast<float>((i * 7) % 20);
    int start = 0;
    for (auto _ : state) {
        int best = 0, priority = 0;
        float time = 0;
        for (int n = 0; n < 20; ++n) {
            const Slot& slot = slots[(start + n) % 20];
            if (slot.priority > priority || (slot.priority == priority && slot.time > time)) {
                best = (start + n) % 20;
                priority = slot.priority;
                time = slot.time;
            }
        }
        slots[best].time = 0;
        slots[best].handle += 1;
        slots[(best + 19) % 20].time += 1;
        start = (best + 1) % 20;
        benchmark::DoNotOptimize(slots);
    }
}
BENCHMARK(BM_StealFloor);

// The console output, then each path's time beside its floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void PrintRatios() const {
        for (const auto& [path, floor] : {std::pair{"BM_Update/manual_time", "BM_UpdateFloor"},
                                          std::pair{"BM_StealAndPlay/byPath:0/manual_time", "BM_StealFloor"},
                                          std::pair{"BM_StealAndPlay/byPath:1/manual_time", "BM_StealFloor"}}) {
            const auto ours = nanoseconds_.find(path);
            const auto base = nanoseconds_.find(floor);
            if (ours == nanoseconds_.end() || base == nanoseconds_.end() || base->second <= 0) continue;
            std::printf("%s: %.1f ns, %.1f times its floor %s (%.1f ns)\n", path, ours->second,
                        ours->second / base->second, floor, base->second);
        }
    }

private:
    std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
