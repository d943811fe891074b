/*
 * Measures how fast ResCache binds atlas sprites to widgets, at once and over frames, and how the
 * disposal of a chain of dependent bundles grows with its length. Data packs the bundles once for
 * the run, and each benchmark builds a Host, with a world and a fresh loader registry, on top of
 * them. The binder benchmarks preload the atlases and run through BindLoop, which times only the
 * binding and checks the result and the reference counts untimed. The chain benchmark feeds its
 * sizes to a complexity fit, and main turns a fit of quadratic or worse into a failing exit code.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/VQRConf.h"
#include "core/VQRDef.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/KitComponents.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/WidgetAtlas.h"
#include "resources/ResManager.h"
#include "resources/ResModule.h"
#include "resources/binders/ResCache.h"
#include "resources/loaders/AbstractLoader.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "resources/loaders/AssetLoader.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::AssetType;
using nlohmann::json;

// 50 atlases with 4 sprites give 200 different pairs, so 10,000 widgets use each pair 50 times.
constexpr int kWidgets = 10'000;
constexpr int kAtlases = 50;
constexpr int kSpritesPerAtlas = 4;
// Must be at least the largest Arg of BM_DisposeWhileCheckChain, which starts its chain at kChain
// minus that length.
constexpr int kChain = 1'000;
constexpr float kFrame = 1.0f / 30;

// Must agree with the bundles that Data packs: "ui/atlas3/atlas" is the asset "atlas" in the
// bundle "ui/atlas3.bytes".
std::string AtlasPath(int atlas) { return "ui/atlas" + std::to_string(atlas) + "/atlas"; }
std::string SpriteName(int sprite) { return "sprite" + std::to_string(sprite); }
std::string ChainUrl(int link) { return "chain/c" + std::to_string(link) + ".bytes"; }

// The template's atlas file: a few sprite areas side by side.
std::string AtlasTemplate() {
    json sprites = json::array();
    // Each area is 8 wide and starts where the one before ends: sprite 3 begins at x = 24.
    for (int s = 0; s < kSpritesPerAtlas; ++s)
        sprites.push_back({{"name", SpriteName(s)}, {"x", s * 8}, {"y", 0}, {"width", 8}, {"height", 8}});
    const json atlas = {{"type", "WidgetAtlas"}, {"fields", {{"sprites", sprites}}}};
    return json{{"name", "atlas"}, {"components", {atlas}}}.dump();
}

// The data directory of the whole run: 50 atlas template bundles ("ui/atlas<i>.bytes") and a
// chain of 1,000 text bundles where "chain/c<i>.bytes" needs "chain/c<i+1>.bytes".
class Data {
public:
    Data() {
        engine::RegisterKitComponents();
        packfixture::SourceFolder source(dir_.path() / "source");
        source.File("src/atlas.prefab", AtlasTemplate());
        for (int a = 0; a < kAtlases; ++a) {
            source.Bundle({{"url", "ui/atlas" + std::to_string(a) + ".bytes"},
                           {"assets", {{{"file", "src/atlas.prefab"}, {"type", "GameObject"}}}}});
        }
        for (int i = 0; i < kChain; ++i) {
            std::vector<std::string> dependencies;
            // The last link, 999, gets no dependency and so ends the chain.
            if (i + 1 < kChain) dependencies.push_back(ChainUrl(i + 1));
            source.TextBundle(ChainUrl(i), dependencies);
        }
        engine::ApplicationInfo info;
        info.persistentDataPath = (dir_.path() / "data").string();
        // The data path is configured before InitResSetting, and both come before PackInto, which
        // asks VQRDef for the target directory.
        engine::Application::Configure(info);
        VQRDef::InitResSetting();
        VQRConf::InitConfig(R"({"ab_dirs": ["ui"]})");
        source.PackInto(VQRDef::DataResPathNoFileProtocol());
    }
    // Puts empty application info and default settings back; the temporary directory goes after
    // this body, as a member.
    ~Data() {
        engine::Application::Configure({});
        VQRDef::InitResSetting();
        VQRConf::ResetForTests();
    }

private:
    testsupport::TempDir dir_;
};

// Built on the first call and kept until the program ends, so the cost of packing is paid once and
// not by each benchmark.
Data& data() {
    static Data shared;
    return shared;
}

// A world with the resource module and a fresh loader registry that knows the manifest.
struct Host {
    engine::World world;
    bool ready = false;

    // The data has to exist before the manifest is read, hence data() first. A failed manifest
    // leaves ready false for the benchmark to report.
    Host() {
        data();
        AbstractLoader::ResetForTests();
        engine::GameObject::Create("ResModule")->AddComponent<ResModule>();
        ready = AssetBundleLoader::LoadManifest(true);
    }
    // The body runs before the members are destroyed, so the world still exists while the module
    // and the loaders are reset.
    ~Host() {
        ResModule::Reset();
        AbstractLoader::ResetForTests();
        AssetBundleLoader::Clear();
    }
};

// Gives -1 when no loader is cached for the path, which keeps that case apart from a loader whose
// count is 0.
int CountOf(const std::string& path) {
    const auto loader = AbstractLoader::GetCacheLoader<AssetLoader>(path, &AssetType::GameObject);
    return loader ? loader->RefCount() : -1;
}

// Every atlas template loaded once and held for the run, so the binders find cached loaders.
struct CachedAtlases {
    // The three lists share one index, the atlas number. A failed load still adds a null entry, so
    // the indices stay aligned and complete() can find the gap.
    std::vector<std::string> paths;
    std::vector<std::shared_ptr<engine::GameObjectTemplate>> templates;
    // Plain pointers into the templates above, which have to be kept as long as these are used.
    std::vector<engine::WidgetAtlas*> atlases;

    CachedAtlases() {
        for (int a = 0; a < kAtlases; ++a) {
            paths.push_back(AtlasPath(a));
            templates.push_back(ResManager::LoadAsset<engine::GameObjectTemplate>(paths.back(), AssetType::GameObject));
            engine::GameObject* root = templates.back() ? templates.back()->root() : nullptr;
            atlases.push_back(root ? root->GetComponent<engine::WidgetAtlas>() : nullptr);
        }
    }
    bool complete() const {
        for (engine::WidgetAtlas* atlas : atlases) {
            if (atlas == nullptr) return false;
        }
        return true;
    }
    // True when only the run's own reference is left on every atlas loader.
    bool onlyPreloadHolds() const {
        for (const std::string& path : paths) {
            if (CountOf(path) != 1) return false;
        }
        return true;
    }
};

// Neighbouring widgets use different atlases, and the sprite changes after each round of 50.
// Widget 137 gets atlas 37 and sprite 2, since 137 / 50 is 2.
int AtlasOf(int widget) { return widget % kAtlases; }
int SpriteOf(int widget) { return (widget / kAtlases) % kSpritesPerAtlas; }

// The 10,000 widgets, each on its own object; destroyed between iterations so the holders
// give their references back.
class Widgets {
public:
    explicit Widgets(engine::World& world) : world_(world) {
        for (int s = 0; s < kSpritesPerAtlas; ++s) names_.push_back(SpriteName(s));
    }

    void Make() {
        items_.clear();
        for (int i = 0; i < kWidgets; ++i) items_.push_back(engine::GameObject::Create("widget")->AddComponent<engine::SpriteWidget>());
    }
    // Takes the pointers out of the list once the objects are marked for destruction, then runs
    // one frame before the caller reads the loader counts.
    void Destroy() {
        for (engine::SpriteWidget* widget : items_) engine::Object::Destroy(widget->gameObject());
        items_.clear();
        world_.Tick(kFrame);
    }
    // Compares atlas pointers and not just names, so a binder that loaded a second copy of a
    // template would fail here.
    bool AllBound(const CachedAtlases& cached) const {
        for (int i = 0; i < kWidgets; ++i) {
            if (items_[i]->atlas.get() != cached.atlases[AtlasOf(i)] || items_[i]->spriteName != names_[SpriteOf(i)])
                return false;
        }
        return true;
    }

    engine::SpriteWidget* operator[](int i) const { return items_[i]; }
    const std::string& name(int i) const { return names_[SpriteOf(i)]; }

private:
    engine::World& world_;
    std::vector<engine::SpriteWidget*> items_;
    std::vector<std::string> names_;
};

// Runs one binder pass per iteration over fresh widgets; the pass returns false when it failed.
template <class Pass>
void BindLoop(benchmark::State& state, Host& host, const CachedAtlases& cached, Pass pass) {
    // Only the pass itself is timed. AllBound has to come before Destroy, which empties the list
    // it reads, and the count check after it, when the widgets' holds should be gone.
    Widgets widgets(host.world);
    for (auto _ : state) {
        state.PauseTiming();
        widgets.Make();
        state.ResumeTiming();
        const bool passed = pass(widgets);
        state.PauseTiming();
        const bool bound = passed && widgets.AllBound(cached);
        widgets.Destroy();
        const bool released = cached.onlyPreloadHolds();
        // The timer is resumed before any SkipWithError, because the library does not allow
        // resuming a run that is already marked as failed.
        state.ResumeTiming();
        if (!bound) state.SkipWithError("a widget was not bound to its atlas sprite");
        if (!released) state.SkipWithError("destroying the widgets did not release their holds");
        // SkipWithError does not leave a range-based loop by itself, so the break is needed.
        if (!bound || !released) break;
    }
    // Lets the library report widgets per second beside the time per pass.
    state.SetItemsProcessed(state.iterations() * kWidgets);
}

// Marks the run as failed when it returns false; the caller then returns without entering its
// loop.
bool Ready(benchmark::State& state, const Host& host, const CachedAtlases& cached) {
    if (host.ready && cached.complete()) return true;
    state.SkipWithError("the atlas templates did not load");
    return false;
}

void BM_SetUISprite(benchmark::State& state) {
    Host host;
    const CachedAtlases cached;
    if (!Ready(state, host, cached)) return;
    BindLoop(state, host, cached, [&cached](const Widgets& widgets) {
        for (int i = 0; i < kWidgets; ++i) ResCache::SetUISprite(widgets[i], cached.paths[AtlasOf(i)], widgets.name(i));
        // The binder's outcome is not looked at here; AllBound judges it afterwards.
        return true;
    });
}
BENCHMARK(BM_SetUISprite)->Unit(benchmark::kMillisecond);

// Frames are ticked until every callback ran; frames counts them per pass.
void BM_SetUISpriteAsync(benchmark::State& state) {
    Host host;
    const CachedAtlases cached;
    if (!Ready(state, host, cached)) return;
    double frames = 0;
    BindLoop(state, host, cached, [&](const Widgets& widgets) {
        int done = 0;
        // Counts calls whether or not the load succeeded, so a failed bind shows up in AllBound
        // and not in this count.
        const LoadDelegate count = [&done](bool, const std::shared_ptr<engine::Object>&,
                                           const std::shared_ptr<AbstractLoader>&) { ++done; };
        for (int i = 0; i < kWidgets; ++i)
            ResCache::SetUISpriteAsync(widgets[i], cached.paths[AtlasOf(i)], widgets.name(i), count);
        int frame = 0;
        // The ticks belong to the timed part. The limit of 1000 frames ends the wait if a callback
        // never comes; the pass then returns false and BindLoop reports an error.
        for (; done < kWidgets && frame < 1000; ++frame) host.world.Tick(kFrame);
        frames += frame;
        return done == kWidgets;
    });
    // The average over the passes: two passes of 3 and 5 frames give 4.
    state.counters["frames"] = state.iterations() > 0 ? frames / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_SetUISpriteAsync)->Unit(benchmark::kMillisecond);

// The floor: the same fields set straight from atlas pointers looked up beforehand.
void BM_FloorSetFieldsDirectly(benchmark::State& state) {
    Host host;
    const CachedAtlases cached;
    if (!Ready(state, host, cached)) return;
    // No loader is involved, so the counts stay at the preload's one reference and the release
    // check in BindLoop holds here too.
    BindLoop(state, host, cached, [&cached](const Widgets& widgets) {
        for (int i = 0; i < kWidgets; ++i) {
            widgets[i]->atlas = cached.atlases[AtlasOf(i)];
            widgets[i]->spriteName = widgets.name(i);
        }
        return true;
    });
}
BENCHMARK(BM_FloorSetFieldsDirectly)->Unit(benchmark::kMillisecond);

std::shared_ptr<AssetBundleLoader> CachedBundle(const std::string& url) {
    return AbstractLoader::GetCacheLoader<AssetBundleLoader>(url, &AssetType::AssetBundle);
}

// Loads the chain from link top to the end through its first bundle and gives that reference
// back: the first bundle is then unreferenced and each other one held only by its parent.
bool LoadChain(int top) {
    // Sync mode lets the result be read straight after Start. Finding the last link in the cache
    // as well shows that the dependencies were followed to the end.
    const auto loader = AssetBundleLoader::Loader(ChainUrl(top), LoaderMode::Sync);
    loader->Start();
    const bool loaded = loader->IsSuccess() && CachedBundle(ChainUrl(kChain - 1)) != nullptr;
    loader->Release();
    return loaded;
}

// Disposal of an unreferenced chain of n bundles given only its first url.
void BM_DisposeWhileCheckChain(benchmark::State& state) {
    const int links = static_cast<int>(state.range(0));
    // Shorter chains are tails of the long one: 250 links start at c750 and run to c999.
    const int top = kChain - links;
    Host host;
    if (!host.ready) {
        state.SkipWithError("the manifest did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const bool loaded = LoadChain(top);
        // Rebuilt for each iteration, since the call changes the list.
        std::vector<std::string> list{ChainUrl(top)};
        state.ResumeTiming();
        ResCache::DisposeWhileCheck(list);
        state.PauseTiming();
        // The list starts with one url and must end with one entry per link, 250 for a chain of
        // 250. The first and last bundles must also be gone from the cache.
        const bool disposed = static_cast<int>(list.size()) == links && !CachedBundle(ChainUrl(top)) &&
                              !CachedBundle(ChainUrl(kChain - 1));
        state.ResumeTiming();
        if (!loaded) state.SkipWithError("the chain did not load");
        if (!disposed) state.SkipWithError("the chain was not disposed to its end");
        if (!loaded || !disposed) break;
    }
    // Gives the fit its n; Complexity() without an argument lets the library choose the curve that
    // fits the measured sizes best.
    state.SetComplexityN(links);
}
BENCHMARK(BM_DisposeWhileCheckChain)->Arg(250)->Arg(500)->Arg(1000)->Complexity()->Unit(benchmark::kMicrosecond);

// The console output plus a loud note when a fitted order comes out quadratic or worse.
class OrderCheckingReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            // Only the rows that carry a fitted order count; plain timings and the fit's error row
            // are passed over.
            if (!run.report_big_o) continue;
            if (run.complexity == benchmark::oNSquared || run.complexity == benchmark::oNCubed)
                superlinear_.push_back(run.benchmark_name());
        }
    }
    const std::vector<std::string>& superlinear() const { return superlinear_; }

private:
    std::vector<std::string> superlinear_;
};

}  // namespace

// Returns 1 for unknown arguments, 2 when a fitted order is quadratic or cubic, and 0 otherwise,
// so a script can act on the growth without reading the output.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Colour is used only on a terminal, which keeps escape codes out of redirected output.
    OrderCheckingReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                         : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& name : reporter.superlinear())
        std::cerr << "\n*** " << name << ": the fitted order is quadratic or worse; it must be linear or n log n ***\n";
    return reporter.superlinear().empty() ? 0 : 2;
}
