/*
 * Times two canvas paths, a world frame of touches over a grid of buttons and a rebuild of a long
 * text, each against a plain loop over comparable geometry. The replaced global operator new
 * counts allocations while a flag is raised. Each benchmark zeroes the counter, raises the flag
 * around the measured path and lowers it before its floor loop. Three clock readings split every
 * iteration into path and floor, and the sums go to report.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/events/StandaloneInputModule.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/services/Screen.h"
#include "engine/text/Utf16.h"

// Allocations made while `counting` is on, to show which paths allocate per frame.
namespace {
// Atomic because operator new serves every thread of the program. Relaxed order is enough: the
// values are a switch and a tally, and guard no other data.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Not inlined, so the compiler never pairs this malloc with a free it cannot see.
__attribute__((noinline)) void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new must not, so a zero size asks for one byte and
    // null can only mean failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Replaced together with operator new, so that memory from malloc goes back to free. The default
// array forms forward to these operators and are counted too; over-aligned allocations use other
// overloads and are not.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

double nanos(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// The benchmark's own time covers path and floor together, so the split is reported as counters.
// Over 200 iterations, totals of 4,000,000 and 1,000,000 ns give 20,000, 5,000 and a ratio of 4. A
// floor of 0 reports a ratio of 0 instead of dividing by it.
void report(benchmark::State& state, double pathNs, double floorNs, long allocs) {
    const double n = static_cast<double>(state.iterations());
    state.counters["path_ns"] = pathNs / n;
    state.counters["floor_ns"] = floorNs / n;
    state.counters["ratio"] = floorNs > 0 ? pathNs / floorNs : 0;
    state.counters["allocs_per_iter"] = static_cast<double>(allocs) / n;
}

constexpr int kColumns = 25;
constexpr int kRows = 20;  // 500 targets
constexpr int kTouches = 10;

// 500 buttons in a grid on an overlay canvas, 10 fingers pressing and releasing on them in
// alternate frames: each frame the input module raycasts every touch against the 500 graphics
// and dispatches press, release and click.
void BM_TouchFrameOver500Targets(benchmark::State& state) {
    // Set before the canvas updates its root rectangle; the 640 and 360 used below are half of
    // this size and must change with it.
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::World world;
    engine::GameObject* system = engine::GameObject::Create("EventSystem");
    system->AddComponent<engine::EventSystem>();
    system->AddComponent<engine::StandaloneInputModule>();
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>()->UpdateRootRect();
    canvas->AddComponent<engine::GraphicRaycaster>();
    std::vector<engine::Rect> rects;
    long clicks = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            engine::GameObject* cell = engine::GameObject::CreateUI("cell", canvas->transform());
            auto* rect = dynamic_cast<engine::RectTransform*>(cell->transform());
            rect->setSizeDelta({48, 32});
            // Steps of 50 by 34 leave gaps of 2 between buttons of 48 by 32, so a point never lies
            // in two of them.
            const engine::Vector2 at{-600 + c * 50.0f, -320 + r * 34.0f};
            rect->setAnchoredPosition(at);
            cell->AddComponent<engine::Image>();
            cell->AddComponent<engine::Button>()->onClick().AddListener([&clicks] { ++clicks; });
            // Moves the centre-based position to a corner-based screen rectangle: the first
            // button, at (-600, -320), starts at (16, 24).
            rects.push_back({at.x + 640 - 24, at.y + 360 - 16, 48, 32});
        }
    }
    std::vector<engine::Touch> began, ended;
    for (int i = 0; i < kTouches; ++i) {
        // A stride of 47 spreads the fingers over different rows and columns: finger 1 takes
        // button 47, in row 1, column 22. The last index is 423, within the 500 rectangles.
        const engine::Vector2 p{rects[static_cast<size_t>(i * 47)].center()};
        began.push_back({i, p, engine::TouchPhase::Began});
        // The release repeats the finger's id and position, so it lands on the button that was
        // pressed and can count as a click.
        ended.push_back({i, p, engine::TouchPhase::Ended});
    }
    world.Tick(1.0f / 30);
    double pathNs = 0, floorNs = 0;
    long allocs = 0;
    bool press = true;
    for (auto _ : state) {
        // Press and release take one iteration each, so a full click spans two. The touches are
        // set before the clock starts.
        engine::Input::SetTouches(press ? began : ended);
        press = !press;
        allocations = 0;
        counting = true;
        const auto t0 = Clock::now();
        world.Tick(1.0f / 30);
        const auto t1 = Clock::now();
        counting = false;
        allocs += allocations;
        // The floor: the same points tested against the same rectangles in a plain loop.
        int hits = 0;
        // Uses the press list in release frames too, as the points are the same. Without an early
        // exit it makes 10 x 500 = 5,000 tests every time.
        for (const engine::Touch& touch : began) {
            for (const engine::Rect& rect : rects) hits += rect.Contains(touch.position) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
        const auto t2 = Clock::now();
        pathNs += nanos(t1 - t0);
        floorNs += nanos(t2 - t1);
    }
    // The touches are static state and would otherwise still be set when the next benchmark runs.
    engine::Input::Reset();
    state.counters["clicks"] = static_cast<double>(clicks);
    report(state, pathNs, floorNs, allocs);
}
BENCHMARK(BM_TouchFrameOver500Targets);

// A text element of 200 characters laid out again (as after a change of its text or size),
// beside a plain loop that places the same characters from the same font table.
void BM_TextRebuild200Characters(benchmark::State& state) {
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::World world;
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>()->UpdateRootRect();
    engine::GameObject* object = engine::GameObject::CreateUI("label", canvas->transform());
    dynamic_cast<engine::RectTransform*>(object->transform())->setSizeDelta({600, 300});
    engine::FontTable table;
    table.advances = {{U' ', 3}, {U'i', 2}};
    auto font = std::make_shared<engine::Font>("table", table);
    auto* text = object->AddComponent<engine::Text>();
    text->setFont(font);
    std::string content;
    while (content.size() < 200) content += "the quick brown fox jumps over the lazy dog ";
    // The phrase has 44 characters, so the loop stops at 220 and this cuts it to 200. It is plain
    // ASCII, so bytes, characters and UTF-16 units agree in number.
    content.resize(200);
    text->setText(content);
    // Built once before measuring, so first-time work stays out of the timings and the allocation
    // count.
    text->Rebuild();
    const std::u16string units = engine::Utf8ToUtf16(content);
    std::vector<engine::Vector3> floorVerts;
    // Four corners for each of 200 characters, 800 at most, so the floor loop never grows the
    // vector.
    floorVerts.reserve(units.size() * 4);
    double pathNs = 0, floorNs = 0;
    long allocs = 0;
    for (auto _ : state) {
        allocations = 0;
        counting = true;
        const auto t0 = Clock::now();
        text->SetVerticesDirty();
        text->Rebuild();
        const auto t1 = Clock::now();
        counting = false;
        allocs += allocations;
        floorVerts.clear();
        float x = 0, y = 0;
        for (char16_t c : units) {
            const float advance = font->Advance(c, 14);
            // Wraps at the width of 600 given to the label, before the character that would cross
            // it, even in the middle of a word.
            if (x + advance > 600) {
                x = 0;
                y -= 14;
            }
            // A space moves the pen but emits no quad.
            if (c != u' ') {
                floorVerts.push_back({x, y});
                floorVerts.push_back({x + advance, y});
                floorVerts.push_back({x + advance, y - 14});
                floorVerts.push_back({x, y - 14});
            }
            x += advance;
        }
        benchmark::DoNotOptimize(floorVerts.data());
        const auto t2 = Clock::now();
        pathNs += nanos(t1 - t0);
        floorNs += nanos(t2 - t1);
    }
    // Four vertices make a quad, so this shows how many characters the last rebuild really drew.
    state.counters["quads"] = text->mesh().currentVertCount() / 4.0;
    report(state, pathNs, floorNs, allocs);
}
BENCHMARK(BM_TextRebuild200Characters);

}  // namespace

BENCHMARK_MAIN();
