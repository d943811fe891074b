#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "bench/CountedAllocations.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "ui/screens/ProgressBar.h"
#include "ui/screens/UILoading.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 30;

double nanos(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// The loading screen as its template builds it: a bar with foreground, slot and thumb, trail
// and three marks, and the progress label, on a screen canvas.
struct LoadingScene {
    LoadingScene() {
        engine::GameObject* canvas = engine::GameObject::CreateUI("LoadingUI");
        canvas->AddComponent<engine::Canvas>()->UpdateRootRect();
        engine::GameObject* root = Element("ui_loading", 1920, canvas);
        loading = root->AddComponent<UILoading>();
        engine::GameObject* barObject = Element("progress", 1200, root);
        bar = barObject->AddComponent<ProgressBar>();
        bar->foregrnd = Element("fg", 1200, barObject)->AddComponent<engine::Image>();
        engine::GameObject* slot = Element("slot", 1200, barObject);
        bar->thumbSlot = dynamic_cast<engine::RectTransform*>(slot->transform());
        bar->thumb = Element("thumb", 120, slot)->AddComponent<engine::Image>();
        bar->trailLight = Element("trail", 300, barObject)->AddComponent<engine::Image>();
        for (float x : {-300.0f, 0.0f, 300.0f}) {
            auto* mark = Element("mark", 40, barObject)->AddComponent<engine::Image>();
            mark->transform()->setLocalPosition({x, 0, 0});
            bar->fixeds.emplace_back(mark);
        }
        loading->ProgressSlider = bar;
        loading->ProgressLabel = Element("label", 200, barObject)->AddComponent<engine::Text>();
        world.Tick(kFrame);
    }
    static engine::GameObject* Element(const char* name, float width, engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::CreateUI(name, parent->transform());
        dynamic_cast<engine::RectTransform*>(object->transform())->setSizeDelta({width, 24});
        return object;
    }
    // A glide that runs linearly toward the end, started again (untimed) from 0.1 before the
    // thumb would hide: its appearing and hiding (twice a glide) are not the steady frame.
    void KeepGliding() {
        if (bar->value() < 0.9f) return;
        bar->setValue(0.1f);
        loading->SetProgress(0.995f, 0.3f, false);
    }

    engine::World world;
    UILoading* loading = nullptr;
    ProgressBar* bar = nullptr;
};

// The floor: the same value step, clamp, five fills and label text on plain numbers.
struct Floor {
    float value = 0, fills[6] = {};
    char text[32] = {};
    void Step(float dt) {
        value = std::min(value + 0.3f * dt, 0.995f);
        if (value >= 0.9f) value = 0.1f;
        const float head = 1200 * (value - 0.5f);
        fills[0] = value;
        fills[1] = std::clamp((14 + head + 600) / 120, 0.0f, 1.0f);
        fills[2] = std::clamp(1200.0f / 300 * value, 0.0f, 1.0f);
        for (int i = 0; i < 3; ++i) fills[3 + i] = std::clamp((head - (i * 300.0f - 320) - 14) / 40, 0.0f, 1.0f);
        fmt::format_to_n(text, sizeof text - 1, "{:.1f}%", value * 100);
    }
};

// Each frame: `step` on the gliding screen, timed and its allocations counted, then the floor.
template <class Step>
void Glide(benchmark::State& state, LoadingScene& scene, Step step) {
    scene.bar->setValue(0.9f);
    Floor floor;
    double pathNs = 0, floorNs = 0;
    long allocs = 0;
    for (auto _ : state) {
        scene.KeepGliding();
        const auto t0 = Clock::now();
        allocs += countedallocations::During(step);
        const auto t1 = Clock::now();
        floor.Step(kFrame);
        benchmark::DoNotOptimize(floor.text);
        const auto t2 = Clock::now();
        pathNs += nanos(t1 - t0);
        floorNs += nanos(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["path_ns"] = pathNs / n;
    state.counters["floor_ns"] = floorNs / n;
    state.counters["ratio"] = floorNs > 0 ? pathNs / floorNs : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
}

// UILoading's own frame step while the bar glides: the bar, its parts and the label.
void BM_LoadingUpdateWhileGliding(benchmark::State& state) {
    LoadingScene scene;
    scene.loading->setEnabled(false);  // stepped here, not by the world
    Glide(state, scene, [&] { scene.loading->Update(); });
}
BENCHMARK(BM_LoadingUpdateWhileGliding);

// A whole frame of the world with the gliding loading screen: its step plus the canvas rebuild
// of the parts it changed.
void BM_LoadingFrameWhileGliding(benchmark::State& state) {
    LoadingScene scene;
    Glide(state, scene, [&] { scene.world.Tick(kFrame); });
}
BENCHMARK(BM_LoadingFrameWhileGliding);

// At its target the screen's frame does nothing.
void BM_LoadingUpdateAtRest(benchmark::State& state) {
    LoadingScene scene;
    scene.loading->setEnabled(false);
    scene.loading->SetProgress(0.5f, true);
    long allocs = 0;
    for (auto _ : state) allocs += countedallocations::During([&] { scene.loading->Update(); });
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadingUpdateAtRest);

}  // namespace

BENCHMARK_MAIN();
