#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "bench/FloorRatio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/services/Screen.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetWrapContent.h"
#include "ui/layout/UILayout.h"
#include "ui/lists/FlexibleWrapContent.h"

namespace {

constexpr float kFrame = 1.0f / 30;

// Our path's median beside its floor's, and the allocations of our path per iteration.
void report(benchmark::State& state, const FloorRatio& times, long allocs, const char* per) {
    times.Report(state, "ns", 1e9);
    state.counters[std::string("allocs_per_") + per] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

engine::Widget* widget(const std::string& name, engine::Transform* parent, int width, int height) {
    auto* w = engine::GameObject::Create(name, parent)->AddComponent<engine::Widget>();
    w->width = width;
    w->height = height;
    return w;
}

// A vertical scroll view's clipping panel, 400 x 400, with a list object 150 above its centre.
struct ScrollScene {
    ScrollScene() {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::GameObject* scroll = engine::GameObject::Create("scroll");
        panel = scroll->AddComponent<engine::Panel>();
        panel->clipping = engine::Panel::Clipping::SoftClip;
        panel->baseClipRegion = {0, 0, 400, 400};
        view = scroll->AddComponent<engine::ScrollView>();
        view->movement = engine::ScrollView::Movement::Vertical;
        view->dragEffect = engine::ScrollView::DragEffect::None;
        list = engine::GameObject::Create("list", scroll->transform());
        list->transform()->setLocalPosition({0, 150, 0});
    }
    engine::World world;
    engine::Panel* panel = nullptr;
    engine::ScrollView* view = nullptr;
    engine::GameObject* list = nullptr;
};

// The floor of a fling: the same jumps of whole pool extents, on plain numbers.
struct PlainPool {
    explicit PlainPool(int n) : y(static_cast<size_t>(n)) {
        for (int i = 0; i < n; ++i) y[static_cast<size_t>(i)] = -100.0f * static_cast<float>(i);
    }
    void Place(float centre, float extents) {
        for (float& at : y) {
            const float d = at - centre;
            if (d < -extents) at += 2 * extents * std::ceil((-extents - d) / (2 * extents));
            else if (d > extents) at -= 2 * extents * std::ceil((d - extents) / (2 * extents));
        }
        benchmark::DoNotOptimize(y.data());
    }
    std::vector<float> y;
};

// The widget kit's list with a pool of 50 over rows 0 ... -99,999: each frame a fling carries
// the view between rows 1,000 and 98,950, the whole pool lands there in one wrap, and the
// panel draws it (culling on, as the kit's list defaults).
void BM_FlingAcross100000RowsWith50Items(benchmark::State& state) {
    ScrollScene scene;
    auto* list = scene.list->AddComponent<engine::WidgetWrapContent>();
    list->minIndex = -99999;
    list->maxIndex = 0;
    long filled = 0;
    list->onInitializeItem = [&filled](engine::GameObject*, int, int) { ++filled; };
    for (int i = 0; i < 50; ++i) widget("item" + std::to_string(i), scene.list->transform(), 300, 90);
    scene.world.Tick(kFrame);
    list->SortBasedOnScrollMovement();
    scene.view->MoveRelative({0, 100.0f * 1000, 0});
    scene.world.Tick(kFrame);
    PlainPool plain(50);
    const float across = 100.0f * 97950;
    float sign = 1;
    FloorRatio times;
    long allocs = 0;
    for (auto _ : state) {
        times.Ours(FloorRatio::Seconds([&] {
            allocs += countedallocations::During([&] {
                scene.view->MoveRelative({0, sign * across, 0});
                scene.world.Tick(kFrame);
            });
        }));
        times.Floor(FloorRatio::Seconds([&] { plain.Place(sign > 0 ? -100.0f * 1000 - across - 150 : -100.0f * 1000 - 150, 2500); }));
        sign = -sign;
    }
    report(state, times, allocs, "frame");
    state.counters["filled_per_frame"] = static_cast<double>(filled) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FlingAcross100000RowsWith50Items);

// The variable-height list with 20 items, moved one row per call through its scroll view (as
// a drag moves it): each call wraps the pool once and recycles one item, 10 rows down and back.
void BM_WrapOf20ItemsPerMove(benchmark::State& state) {
    ScrollScene scene;
    auto* list = scene.list->AddComponent<FlexibleWrapContent>();
    long filled = 0;
    list->onInitializeItem = [&filled](engine::GameObject*, int, int) { ++filled; };
    list->onScroll = [] {};
    for (int i = 0; i < 20; ++i) widget("item" + std::to_string(i), scene.list->transform(), 300, 100);
    scene.world.Tick(kFrame);
    list->SortBasedOnScrollMovement(false);
    PlainPool plain(20);
    int step = 0;
    float centre = -150;
    FloorRatio times;
    long allocs = 0;
    for (auto _ : state) {
        const float move = step++ % 20 < 10 ? 100.0f : -100.0f;
        times.Ours(FloorRatio::Seconds([&] { allocs += countedallocations::During([&] { scene.view->MoveRelative({0, move, 0}); }); }));
        centre -= move;
        times.Floor(FloorRatio::Seconds([&] { plain.Place(centre, 1000); }));
    }
    report(state, times, allocs, "move");
    state.counters["filled_per_move"] = static_cast<double>(filled) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WrapOf20ItemsPerMove);

// 100 layouts of five widgets each, all asked to reposition; the frame's late pass lays out
// every one once.
void BM_Reposition100LayoutsOf5Widgets(benchmark::State& state) {
    engine::World world;
    std::vector<UILayout*> layouts;
    for (int l = 0; l < 100; ++l) {
        engine::GameObject* object = engine::GameObject::Create("layout" + std::to_string(l));
        widget("background", object->transform(), 600, 80);
        auto* layout = object->AddComponent<UILayout>();
        layout->gap = {8, 0};
        for (int c = 0; c < 5; ++c) widget("cell", object->transform(), 40 + 10 * c, 60);
        layouts.push_back(layout);
    }
    world.Tick(kFrame);
    // The floor: a centred row of the same five widths, 500 times.
    std::array<float, 5> widths{40, 50, 60, 70, 80};
    std::vector<float> x(500);
    FloorRatio times;
    long allocs = 0;
    for (auto _ : state) {
        times.Ours(FloorRatio::Seconds([&] {
            allocs += countedallocations::During([&] {
                for (UILayout* layout : layouts) layout->setRepositionNow(true);
                world.Tick(kFrame);
            });
        }));
        times.Floor(FloorRatio::Seconds([&] {
            for (size_t l = 0; l < 100; ++l) {
                float at = -(300 + 8 * 4) / 2.0f;
                for (size_t c = 0; c < 5; ++c) {
                    x[l * 5 + c] = at + widths[c] / 2;
                    at += widths[c] + 8;
                }
            }
            benchmark::DoNotOptimize(x.data());
        }));
    }
    report(state, times, allocs, "frame");
}
BENCHMARK(BM_Reposition100LayoutsOf5Widgets);

}  // namespace

BENCHMARK_MAIN();
