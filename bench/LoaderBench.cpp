/*
 * Times the resource loaders against two hand-written floors: getting and releasing loaders beside
 * a plain hash lookup, and asynchronous bundle loads beside direct synchronous reads. The url list
 * and the packed bundles share one numbering, asset i belonging to bundle i % 50, so the first 500
 * urls name exactly what BundleSet writes to disk. Loader registry, manifest, settings and open
 * counts are static state, so the benchmarks reset what they use around their runs.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/VQRConf.h"
#include "core/VQRDef.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "resources/ResModule.h"
#include "resources/loaders/AbstractLoader.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "resources/loaders/AssetLoader.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetType;

// Twenty times the 500 assets that BundleSet packs; the two benchmarks using this count need
// distinct keys, not files.
constexpr int kUrls = 10'000;
constexpr int kBundles = 50;
constexpr int kAssetsPerBundle = 10;

// Asset 57 gives "ui/b7/a57": the bundle number cycles through 0 to 49 while the asset number
// stays unique.
std::vector<std::string> assetUrls(int count) {
    std::vector<std::string> urls;
    for (int i = 0; i < count; ++i) urls.push_back("ui/b" + std::to_string(i % kBundles) + "/a" + std::to_string(i));
    return urls;
}

// Get-or-create plus release of 10,000 asset loaders: the registry's three nested maps, the
// reference count and the unused-list check, without loading anything.
void BM_LoaderGetOrCreateRelease(benchmark::State& state) {
    AbstractLoader::ResetForTests();
    const std::vector<std::string> urls = assetUrls(kUrls);
    for (auto _ : state) {
        // Start is not called here, unlike in BM_AsyncAssetLoads, and each loader is released
        // before the next is requested.
        for (const std::string& url : urls) AssetLoader::Loader(url, &AssetType::TextAsset, LoaderMode::Sync)->Release();
    }
    state.SetItemsProcessed(state.iterations() * kUrls);
    AbstractLoader::ResetForTests();
}
BENCHMARK(BM_LoaderGetOrCreateRelease)->Unit(benchmark::kMillisecond);

// The floor: one string-keyed hash lookup with a count up and down per url.
void BM_FloorHashLookup(benchmark::State& state) {
    const std::vector<std::string> urls = assetUrls(kUrls);
    // Kept across iterations, so only the first pass inserts keys; later passes find them, each
    // with its count back at zero.
    std::unordered_map<std::string, int> counts;
    for (auto _ : state) {
        for (const std::string& url : urls) {
            int& count = counts[url];
            ++count;
            --count;
        }
        benchmark::DoNotOptimize(counts);
    }
    state.SetItemsProcessed(state.iterations() * kUrls);
}
BENCHMARK(BM_FloorHashLookup)->Unit(benchmark::kMillisecond);

// 50 bundles of 10 text assets; every bundle but the first needs the first, and every bundle
// not at the start of a group of five needs the one before it.
class BundleSet {
public:
    BundleSet() {
        packfixture::SourceFolder source(dir.path() / "source");
        for (int b = 0; b < kBundles; ++b) {
            nlohmann::json assets = nlohmann::json::array();
            // Stepping by 50 gives bundle 3 the assets 3, 53, ... 453, ten in all, matching the i
            // % kBundles rule in assetUrls.
            for (int a = b; a < kBundles * kAssetsPerBundle; a += kBundles) {
                const std::string file = "b" + std::to_string(b) + "/a" + std::to_string(a) + ".txt";
                source.File(file, "asset " + std::to_string(a));
                assets.push_back({{"file", file}, {"type", "TextAsset"}});
            }
            std::vector<std::string> dependencies;
            if (b > 0) dependencies.push_back("ui/b0.bytes");
            // The b - 1 > 0 test keeps bundle 1 from listing b0 twice. Bundle 5 needs only b0,
            // while bundle 7 needs b0 and b6, so a chain such as 9, 8, 7, 6, 5, 0 is the deepest.
            if (b % 5 != 0 && b - 1 > 0) dependencies.push_back("ui/b" + std::to_string(b - 1) + ".bytes");
            source.Bundle({{"url", "ui/b" + std::to_string(b) + ".bytes"}, {"dependencies", dependencies}, {"assets", assets}});
        }
        engine::ApplicationInfo info;
        info.persistentDataPath = (dir.path() / "data").string();
        engine::Application::Configure(info);
        VQRDef::InitResSetting();
        VQRConf::InitConfig(R"({"ab_dirs": ["ui"]})");
        // Comes after the settings calls, because the target folder is read from VQRDef.
        source.PackInto(VQRDef::DataResPathNoFileProtocol());
    }
    // Runs before the dir member is destroyed, so the global settings stop pointing at the folder
    // while it still exists.
    ~BundleSet() {
        engine::Application::Configure({});
        VQRDef::InitResSetting();
        VQRConf::ResetForTests();
    }
    std::string path(int bundle) const {
        return VQRDef::DataResPathNoFileProtocol() + "ui/b" + std::to_string(bundle) + ".bytes";
    }

private:
    testsupport::TempDir dir;
};

// 500 asynchronous asset loads started in one frame, ticked to completion. Counters: frames to
// completion, main-thread time per frame, and bundle files opened (one per distinct bundle).
void BM_AsyncAssetLoads(benchmark::State& state) {
    BundleSet bundles;
    // Declared after the bundles, so it is destroyed before them.
    engine::World world;
    engine::GameObject::Create("ResModule")->AddComponent<ResModule>();
    const std::vector<std::string> urls = assetUrls(kBundles * kAssetsPerBundle);
    double frames = 0, tickSeconds = 0, opens = 0;
    for (auto _ : state) {
        ResModule::Reset();
        AssetBundleLoader::LoadManifest(true);
        // Zeroed after the manifest load, so the count checked below covers only the asset loads.
        engine::AssetBundle::ResetOpenCounts();
        std::vector<std::shared_ptr<AssetLoader>> loaders;
        for (const std::string& url : urls) {
            loaders.push_back(AssetLoader::Loader(url, &AssetType::TextAsset, LoaderMode::Async));
            loaders.back()->Start();
        }
        int frame = 0;
        const auto pending = [&loaders] {
            for (const auto& loader : loaders) {
                if (!loader->IsCompleted()) return true;
            }
            return false;
        };
        // The cap ends the loop even if a load never completes.
        while (pending() && frame < 1000) {
            const auto start = std::chrono::steady_clock::now();
            world.Tick(1.0f / 30);
            // Only the tick is summed; the benchmark's own time also covers the reset, the
            // manifest, the starts and the pending scan.
            tickSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++frame;
        }
        for (const auto& loader : loaders) {
            // Marks the run as failed without leaving the function, so the releases below still
            // happen.
            if (!loader->IsSuccess()) state.SkipWithError("a load failed");
        }
        frames += frame;
        // Assigned rather than added, since the count restarts each pass.
        opens = engine::AssetBundle::OpenCount();
        if (opens != kBundles) state.SkipWithError("a bundle file was opened more than once");
        for (const auto& loader : loaders) loader->Release();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / runs;
    // Averaged over the frames of all passes: 0.05 s over 25 frames reports 2 ms. The guard covers
    // loads that finish without a tick.
    state.counters["ms_per_frame"] = frames > 0 ? tickSeconds * 1000 / frames : 0;
    state.counters["file_opens"] = opens;
    ResModule::Reset();
    AbstractLoader::ResetForTests();
    AssetBundleLoader::Clear();
}
BENCHMARK(BM_AsyncAssetLoads)->Unit(benchmark::kMillisecond);

// The floor: the same 50 bundles opened and 500 assets read synchronously, with no loaders.
void BM_FloorDirectBundleReads(benchmark::State& state) {
    BundleSet bundles;
    for (auto _ : state) {
        std::vector<std::shared_ptr<engine::AssetBundle>> opened;
        for (int b = 0; b < kBundles; ++b) opened.push_back(engine::AssetBundle::LoadFromFile(bundles.path(b)));
        for (int a = 0; a < kBundles * kAssetsPerBundle; ++a)
            benchmark::DoNotOptimize(opened[a % kBundles]->LoadAsset("a" + std::to_string(a), AssetType::TextAsset));
        // Closes the pass, so the next one opens the bundles again instead of reusing these.
        for (const auto& bundle : opened) bundle->Unload(true);
    }
}
BENCHMARK(BM_FloorDirectBundleReads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
