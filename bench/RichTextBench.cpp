#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "bench/FloorRatio.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/services/Screen.h"
#include "ui/text/Outline8.h"
#include "ui/text/TextPro.h"
#include "ui/text/TextQuad.h"

namespace {

// A canvas and one text element on it, in a table font that has every glyph 7 wide at size 14.
struct TextScene {
    template <class T>
    T* Add(engine::Vector2 size) {
        engine::GameObject* object = engine::GameObject::CreateUI("text", canvas->transform());
        dynamic_cast<engine::RectTransform*>(object->transform())->setSizeDelta(size);
        T* text = object->AddComponent<T>();
        engine::FontTable table;
        table.advances = {{U' ', 3}};
        text->setFont(std::make_shared<engine::Font>("table", table));
        return text;
    }
    TextScene() {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>()->UpdateRootRect();
    }

    engine::World world;
    engine::GameObject* canvas = nullptr;
};

// Pieces repeated in order until the text is `length` units long (a piece is never cut).
std::string Compose(const std::vector<std::string>& pieces, size_t length) {
    std::string text;
    for (size_t i = 0; text.size() < length; ++i) {
        const std::string& piece = pieces[i % pieces.size()];
        text += text.size() + piece.size() <= length ? piece : std::string(length - text.size(), 'x');
    }
    return text;
}

// The rebuild (the element marked dirty and rebuilt, as after a change of its text or size),
// timed and its allocations counted, beside a plain copy of the vertex stream it produced.
void Rebuild(benchmark::State& state, engine::Text& text) {
    text.SetVerticesDirty();
    text.Rebuild();
    std::vector<engine::UIVertex> copy(text.mesh().vertices().size());
    FloorRatio times;
    long allocations = 0;
    for (auto _ : state) {
        times.Ours(FloorRatio::Seconds([&] {
            allocations += countedallocations::During([&] {
                text.SetVerticesDirty();
                text.Rebuild();
            });
        }));
        times.Floor(FloorRatio::Seconds([&] {
            const auto& verts = text.mesh().vertices();
            copy.assign(verts.begin(), verts.end());
            benchmark::DoNotOptimize(copy.data());
        }));
    }
    times.Report(state, "us", 1e6);
    state.counters["allocs_per_rebuild"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(text.mesh().currentVertCount());
}

// 200 characters with 10 inline icons and 3 links, wrapped over several lines.
void BM_TextProRebuild200CharsTenIconsThreeLinks(benchmark::State& state) {
    TextScene scene;
    auto icons = std::make_shared<IconInfoAsset>("icons");
    for (int i = 0; i < 10; ++i) icons->AddIconInfo({"g" + std::to_string(i), i * 32.0f, 0, 32});
    TextPro::ForgetIconTableForTests();
    TextPro* text = scene.Add<TextPro>({400, 300});
    text->m_IconInfo = icons;
    std::vector<std::string> pieces;
    for (int i = 0; i < 10; ++i) {
        pieces.push_back("gold [img=g" + std::to_string(i) + "] ");
        if (i % 3 == 1) pieces.push_back("<a href=item_" + std::to_string(i) + ">sword</a> ");
    }
    const std::string content = Compose(pieces, 200);
    text->setText(content);
    Rebuild(state, *text);
    state.counters["icons"] = 10;
    state.counters["links"] = static_cast<double>(text->hrefInfos().size());
}
BENCHMARK(BM_TextProRebuild200CharsTenIconsThreeLinks);

// 2,000 characters with 20 quad tags through the inline pictures and the eight-way outline.
void BM_TextQuadOutline8Rebuild2000CharsTwentyQuads(benchmark::State& state) {
    TextScene scene;
    engine::Text* text = scene.Add<engine::Text>({1000, 2000});
    text->gameObject()->AddComponent<TextQuad>();
    text->gameObject()->AddComponent<Outline8>();
    std::vector<std::string> pieces;
    for (int i = 0; i < 20; ++i) {
        pieces.push_back("the quick brown fox jumps ");
        pieces.push_back("<quad size=14 width=1 height=1 name=q" + std::to_string(i) +
                         " atlas='ui/icons' sprite='coin'> ");
    }
    text->setText(Compose(pieces, 2000));
    Rebuild(state, *text);
    state.counters["quads"] = static_cast<double>(text->gameObject()->GetComponent<TextQuad>()->QuadNodes().size());
}
BENCHMARK(BM_TextQuadOutline8Rebuild2000CharsTwentyQuads);

}  // namespace

BENCHMARK_MAIN();
