/*
 * Times bidirectional text display, guide mask drawing and marker following, each beside a floor
 * that does plainer work of the same kind. The inputs are built before the loop; each iteration
 * then runs our path and the floor in turn, and FloorRatio reports both medians and their ratio.
 * The two scene benchmarks construct their World before creating objects in it, and the follower
 * benchmark also counts the allocations of its ticks.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <unicode/ubidi.h>

#include "bench/CountedAllocations.h"
#include "bench/FloorRatio.h"
#include "engine/bundle/Asset.h"
#include "engine/camera/Camera.h"
#include "engine/images/TexturePixels.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Screen.h"
#include "engine/text/Utf16.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/arabic/BidiDisplay.h"
#include "ui/guide/GuideMask.h"
#include "ui/utils/ThreePosToTwoPos.h"

namespace {

// About 1 KB of UTF-16 text: Arabic, Latin, digits and colour codes, lines of some 60 units.
std::u16string mixedText() {
    // The last piece ends in a newline, so one round of the six pieces is one line.
    const std::u16string pieces[] = {u"[ff0000]مرحبا[-] ", u"player ", u"لديك 120 ذهب ", u"(level 7) ", u"الله ", u"لا بأس\n"};
    std::u16string text;
    // Adds whole pieces only, so no colour code is cut and the text may pass 1024: 17 rounds of 59
    // units make 1003, and two more pieces bring it to 1027.
    for (size_t i = 0; text.size() < 1024; ++i) text += pieces[i % 6];
    return text;
}

// The code-aware display the labels use, beside ICU's reordering of the same lines alone.
void BM_BBCodeDisplayOf1KBMixedText(benchmark::State& state) {
    const std::u16string text = mixedText();
    // Mirroring swaps characters one for one and removing controls only shortens the text, so a
    // buffer of the input's size is enough.
    std::u16string out(text.size(), u'\0');
    // Opened once and reused, so the floor does not pay for a new object in each iteration.
    UBiDi* bidi = ubidi_open();
    FloorRatio times;
    for (auto _ : state) {
        times.Ours(FloorRatio::Seconds([&] { benchmark::DoNotOptimize(BidiDisplay::GetBBCodeDisplay(text, 1)); }));
        times.Floor(FloorRatio::Seconds([&] {
            // Reset on each pass, because ICU functions do nothing when handed a status that
            // already holds a failure.
            UErrorCode status = U_ZERO_ERROR;
            // Paragraph level 1 makes the base direction right to left.
            ubidi_setPara(bidi, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), 1, nullptr, &status);
            ubidi_writeReordered(bidi, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                                 UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
            benchmark::DoNotOptimize(out.data());
        }));
    }
    ubidi_close(bidi);
    times.Report(state, "us", 1e6);
    // The rate divides by the time of the whole loop, in which both our path and the floor run, so
    // it is lower than our path's own speed.
    state.counters["chars_per_s"] = benchmark::Counter(static_cast<double>(text.size()) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BBCodeDisplayOf1KBMixedText)->UseRealTime();

// DrawMask over a 1334 x 750 overlay with three 64 x 64 texture masks, beside a plain fill of a
// texture of the same size.
void BM_DrawMask1334x750ThreeMasks(benchmark::State& state) {
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("guide");
    auto* widget = object->AddComponent<engine::TextureWidget>();
    widget->width = 1334;
    widget->height = 750;
    auto* guide = object->AddComponent<GuideMask>();
    auto mask = engine::TexturePixels::Blank("mask", 64, 64);
    engine::TexturePixels::Fill(*mask, {255, 255, 255, 255});
    // Runs after the widget has its size and before the masks are added.
    guide->InitTexture();
    // One mask texture is shared by three places, at x 200, 500 and 800.
    for (int i = 0; i < 3; ++i) guide->AddMask(200 + 300 * i, 300, mask, 1, 1);
    auto plain = engine::TexturePixels::Blank("plain", 1334, 750);
    FloorRatio times;
    for (auto _ : state) {
        times.Ours(FloorRatio::Seconds([&] { guide->DrawMask(); }));
        times.Floor(FloorRatio::Seconds([&] {
            // Fill and Apply both count in the floor; DoNotOptimize keeps the written bytes from
            // being dropped as unused.
            engine::TexturePixels::Fill(*plain, engine::Color{0, 0, 0, 0.5f});
            engine::TexturePixels::Apply(*plain);
            benchmark::DoNotOptimize(plain->bytes().data());
        }));
    }
    times.Report(state, "ms", 1e3);
}
BENCHMARK(BM_DrawMask1334x750ThreeMasks)->UseRealTime();

// 200 UI markers following 200 scene objects, a frame at a time, beside the same projections
// done in a plain loop.
void BM_ThreePosToTwoPos200FollowersPerFrame(benchmark::State& state) {
    // The screen size is static, so it stays set after this benchmark ends.
    engine::Screen::width = 1334;
    engine::Screen::height = 750;
    engine::World world;
    auto* scene = engine::GameObject::Create("scene camera")->AddComponent<engine::Camera>();
    auto* ui = engine::GameObject::Create("ui camera")->AddComponent<engine::Camera>();
    ui->orthographic = true;
    engine::GameObject* root = engine::GameObject::Create("ui root");
    std::vector<engine::GameObject*> markers, followed;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* hero = engine::GameObject::Create("hero");
        // A grid of 20 columns and 10 rows at depth 20: hero 0 stands at (-10, -5) and hero 199 at
        // (9, 4). The row needs the integer division.
        hero->transform()->setPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5, 20});
        engine::GameObject* marker = engine::GameObject::Create("marker", root->transform());
        hero->AddComponent<ThreePosToTwoPos>()->AddUpdatePos(scene, ui, marker);
        markers.push_back(marker);
        followed.push_back(hero);
    }
    // One tick before the loop keeps first-frame work out of the times and the allocation count.
    world.Tick(1.0f / 30);
    FloorRatio times;
    long allocations = 0;
    for (auto _ : state) {
        times.Ours(FloorRatio::Seconds([&] { allocations += countedallocations::During([&] { world.Tick(1.0f / 30); }); }));
        times.Floor(FloorRatio::Seconds([&] {
            for (size_t i = 0; i < markers.size(); ++i) {
                // The path of one marker: world point to screen through the scene camera, screen
                // to world through the UI camera, then into the root's local space, with z
                // flattened to 0. It writes the same markers that the followers were given.
                const engine::Vector3 screen = scene->WorldToScreenPoint(followed[i]->transform()->position());
                const engine::Vector3 local = root->transform()->InverseTransformPoint(ui->ScreenToWorldPoint(screen));
                markers[i]->transform()->setLocalPosition({local.x, local.y, 0});
            }
        }));
    }
    times.Report(state, "us", 1e6);
    // One iteration is one tick, so dividing by iterations gives a per-frame figure; the floor's
    // loop is outside the count.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThreePosToTwoPos200FollowersPerFrame)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
