/*
 * Times one world frame of many sprite-atlas flipbooks against a loop that steps the same timing
 * over plain arrays. The flipbooks share one atlas and are ticked a few times on construction, and
 * the benchmark checks that pages turn before it measures anything. Each iteration then steps both
 * sides once by the same frame time, counting allocations for the world's side alone.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "bench/FloorRatio.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "ui/animation/UGUISpriteAnimation.h"

namespace {

constexpr int kPlayers = 1000;
constexpr int kFrames = 12;
constexpr float kFrame = 1.0f / 30;

std::shared_ptr<engine::SpriteAtlas> Flipbook() {
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < kFrames; ++i) {
        // Starting at 10 gives fx_fire_10 to fx_fire_21, all with two digits, so text order and
        // page order agree.
        const std::string name = "fx_fire_" + std::to_string(10 + i);
        sprites[name] = std::make_shared<engine::Sprite>(name, nullptr, engine::SpriteRect{0, 0, 8, 4});
    }
    return std::make_shared<engine::SpriteAtlas>("fx", std::move(sprites));
}

// 1,000 canvas flipbooks at 24 frames a second over one pooled atlas, stepped by the world.
class Flipbooks {
public:
    Flipbooks() {
        auto atlas = Flipbook();
        for (int i = 0; i < kPlayers; ++i) {
            engine::GameObject* object = engine::GameObject::Create("fx");
            object->AddComponent<engine::Image>();
            auto* player = object->AddComponent<UGUISpriteAnimation>();
            player->mAtlas = atlas;
            player->mPrefix = "fx_fire_";
            player->mFPS = 24;
            player->isUseStaticPool = true;
            players_.push_back(player);
        }
        for (int i = 0; i < 3; ++i) world_.Tick(kFrame);
    }
    // The pool is static and would outlive this object. It is cleared while the world still
    // exists, since members are destroyed after the destructor's body.
    ~Flipbooks() { UGUISpriteAnimation::ClearPool(); }
    void Frame() { world_.Tick(kFrame); }
    // Whether the flipbooks really turn their pages, so the figure measures playing players.
    bool Turning() {
        // Three frames last 0.1 s and a page about 0.042 s, so the index moves by two or three
        // pages, too few to wrap round all twelve to the same value.
        const int before = players_.front()->frameIndex;
        for (int i = 0; i < 3; ++i) Frame();
        return players_.front()->frameIndex != before && players_.front()->frames() == kFrames;
    }

private:
    engine::World world_;
    std::vector<UGUISpriteAnimation*> players_;
};

// The same frames as plain data: each player's time, frame index and shown sprite.
struct PlainFlipbooks {
    std::vector<float> delta = std::vector<float>(kPlayers, 0);
    std::vector<int> index = std::vector<int>(kPlayers, 0);
    std::vector<const void*> shown = std::vector<const void*>(kPlayers, nullptr);
    std::vector<int> sprites = std::vector<int>(kFrames, 0);
    void Frame() {
        const float rate = 1.0f / 24;
        for (int p = 0; p < kPlayers; ++p) {
            delta[p] += kFrame;
            if (delta[p] < rate) continue;
            // The remainder is carried over, giving four page turns in five frames (24 / 30). One
            // subtraction is enough because a frame is shorter than a page.
            delta[p] -= rate;
            index[p] = (index[p] + 1) % kFrames;
            shown[p] = &sprites[index[p]];
        }
    }
};

// The players' frame through the world (behaviour dispatch included), beside the plain loop.
void BM_SpritePlayers(benchmark::State& state) {
    Flipbooks flipbooks;
    if (!flipbooks.Turning()) {
        state.SkipWithError("the flipbooks do not turn their pages");
        return;
    }
    PlainFlipbooks plain;
    FloorRatio ratio;
    long allocated = 0, frames = 0;
    for (auto _ : state) {
        ratio.Ours(FloorRatio::Seconds([&] { allocated += countedallocations::During([&] { flipbooks.Frame(); }); }));
        ratio.Floor(FloorRatio::Seconds([&] { plain.Frame(); }));
        ++frames;
    }
    benchmark::DoNotOptimize(plain.shown.data());
    ratio.Report(state, "us_per_frame", 1e6);
    state.counters["allocations_per_frame"] = frames > 0 ? static_cast<double>(allocated) / frames : 0;
}
BENCHMARK(BM_SpritePlayers)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
