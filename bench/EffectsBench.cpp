#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "bench/FloorRatio.h"
#include "effects/model/AnimParticleController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

constexpr int kModels = 200;
constexpr int kPairs = 10;
constexpr float kFrame = 1.0f / 30;
constexpr float kClipLength = 1.5f;

// Models playing a looping clip whose pair holds ten effect pairs with staggered delays. Without
// effects the frame measures the clip-pair machinery itself; with them, each firing restarts an
// effect of one particle system, as skills do.
class Models {
public:
    explicit Models(bool withEffects) {
        for (int m = 0; m < kModels; ++m) {
            engine::GameObject* hero = engine::GameObject::Create("hero" + std::to_string(m));
            auto* clips = hero->AddComponent<engine::Animation>();
            clips->AddClip(std::make_shared<engine::AnimationClip>("idle", kClipLength, engine::WrapMode::Loop), "idle");
            auto* model = hero->AddComponent<AnimParticleController>();
            model->anime = clips;
            auto pair = std::make_shared<ClipParticlePair>("idle");
            for (int p = 0; p < kPairs; ++p) {
                auto effect = std::make_shared<ParticleDelayPair>();
                effect->delayDuration = 0.1f * static_cast<float>(p);
                if (withEffects) effect->particleConfig = MakeEffect(*hero);
                pair->particles.push_back(effect);
            }
            model->clips.push_back(pair);
            model->Restart("idle", false);
        }
        for (int i = 0; i < 60; ++i) world_.Tick(kFrame);
    }
    void Frame() { world_.Tick(kFrame); }

private:
    static ParticleController* MakeEffect(engine::GameObject& hero) {
        engine::GameObject* root = engine::GameObject::Create("fx", hero.transform());
        auto* system = engine::GameObject::Create("sparks", root->transform())->AddComponent<engine::ParticleSystem>();
        system->main.duration = 1;
        auto* controller = root->AddComponent<ParticleController>();
        controller->particles = {system};
        return controller;
    }

    engine::World world_;
};

// The same timers as plain numbers: each counts down while looping and fires once per length.
struct PlainTimers {
    std::vector<float> timers = std::vector<float>(kModels * kPairs, 0.5f);
    long fired = 0;
    void Frame(float dt) {
        for (float& timer : timers) {
            timer -= dt;
            if (timer > 0) continue;
            timer = kClipLength;
            ++fired;
        }
    }
};

// One frame of 200 models through the world's frame, beside the same 2000 timers in a plain loop.
void BM_ClipPairFrame(benchmark::State& state) {
    Models models(state.range(0) != 0);
    PlainTimers plain;
    FloorRatio ratio;
    long allocated = 0;
    long frames = 0;
    for (auto _ : state) {
        ratio.Ours(FloorRatio::Seconds([&] { allocated += countedallocations::During([&] { models.Frame(); }); }));
        ratio.Floor(FloorRatio::Seconds([&] { plain.Frame(kFrame); }));
        ++frames;
    }
    benchmark::DoNotOptimize(plain.fired);
    ratio.Report(state, "us_per_frame", 1e6);
    state.counters["allocations_per_frame"] = frames > 0 ? static_cast<double>(allocated) / frames : 0;
}
BENCHMARK(BM_ClipPairFrame)->ArgName("effects")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
