/*
 * Times setting a new fifty-chunk HTML text against redrawing chunks that are already compiled.
 * Two hosts share one World: one receives a different text in each iteration, the other is
 * compiled once and then has its children destroyed and drawn again. The chunk counts are checked
 * before the loop, so a change in parsing cannot quietly alter the amount of work measured.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/FloorRatio.h"
#include "core/VQRLog.h"
#include "engine/html/HtmlEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "ui/html/NGUIDemo.h"
#include "ui/html/NGUIHTML.h"

namespace {

constexpr int kChunks = 50;

// Fifty words in turn plain, bold, coloured and linked: one chunk each, over a few lines.
std::string FiftyChunks(const std::string& word) {
    std::string html;
    for (int i = 0; i < kChunks; ++i) {
        const std::string text = word + std::to_string(i) + " ";
        switch (i % 4) {
            case 0: html += text; break;
            case 1: html += "<b>" + text + "</b>"; break;
            case 2: html += "<font color=\"#FFD700\" size=\"20\">" + text + "</font>"; break;
            default: html += "<a href=\"item:" + std::to_string(i) + "\">" + text + "</a>"; break;
        }
    }
    return html;
}

// Sums over lines, because wrapping at maxLineWidth spreads the chunks over several.
size_t ChunkCount(const NGUIHTML& html) {
    size_t chunks = 0;
    for (const auto& line : html.compiler().lines()) chunks += line.chunks.size();
    return chunks;
}

// Takes child 0 until none is left, so it ends only because Destroy lowers childCount at once.
void DestroyChildren(engine::Transform& root) {
    while (root.childCount() > 0) engine::Object::Destroy(root.GetChild(0)->gameObject());
}

NGUIHTML* Host(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* html = object->AddComponent<NGUIHTML>();
    object->AddComponent<NGUIDemo>();
    html->maxLineWidth = 600;
    return html;
}

// A new 50-chunk text set on the host (its children replaced, the text compiled and drawn as
// widget-kit labels) beside the floor: the same draw calls from chunks compiled beforehand.
void BM_HtmlCompileAndDraw(benchmark::State& state) {
    VQRLog::SetErrorConsoleEcho(false);
    engine::World world;
    NGUIHTML* ours = Host("ours");
    NGUIHTML* floor = Host("floor");
    const std::string texts[2] = {FiftyChunks("gold"), FiftyChunks("gems")};
    floor->setHtml(texts[0]);
    // Starts on the second text, since the loop begins with texts[0]; each timed setHtml therefore
    // changes the text.
    ours->setHtml(texts[1]);
    if (ChunkCount(*ours) != kChunks || floor->transform()->childCount() != kChunks) {
        state.SkipWithError("the text does not compile into 50 drawn chunks");
        return;
    }
    FloorRatio ratio;
    int turn = 0;
    for (auto _ : state) {
        ratio.Ours(FloorRatio::Seconds([&] { ours->setHtml(texts[turn++ % 2]); }));
        ratio.Floor(FloorRatio::Seconds([&] {
            DestroyChildren(*floor->transform());
            floor->compiler().Draw(floor->transform());
        }));
        // The tick stays outside both timed sections, so neither side is charged for it.
        world.Tick(1.0f / 30);
    }
    ratio.Report(state, "us_per_text", 1e6);
    engine::HtmlEngine::Release();
    engine::HtmlEngine::ResetForTests();
}
BENCHMARK(BM_HtmlCompileAndDraw)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
