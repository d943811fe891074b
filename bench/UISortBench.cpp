#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "bench/FloorRatio.h"
#include "effects/uisort/ParticleLayer.h"
#include "effects/uisort/UIPanelParticles.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"

namespace {

constexpr int kLayers = 200;
constexpr int kRenderers = 10;
constexpr float kFrame = 1.0f / 30;

// One panel of 200 widgets, each drawn in a draw call of its own, and in front of each an effect
// of ten renderers whose layer follows it. After the first frames every queue is in place.
class Screen {
public:
    Screen() {
        auto* panel = engine::GameObject::Create("panel")->AddComponent<engine::Panel>();
        for (int i = 0; i < kLayers; ++i) {
            auto* widget = engine::GameObject::Create("w", panel->transform())->AddComponent<engine::TextureWidget>();
            widget->depth = i;
            widget->material = std::make_shared<engine::Material>("m" + std::to_string(i), nullptr);
            engine::GameObject* effect = engine::GameObject::Create("fx", panel->transform());
            for (int r = 0; r < kRenderers; ++r) {
                auto* renderer = engine::GameObject::Create("part", effect->transform())->AddComponent<engine::MeshRenderer>();
                renderer->sharedMaterial = shared_;
            }
            auto* layer = effect->AddComponent<ParticleLayer>();
            layer->mType = ParticleLayer::RenderType::FRONT;
            layer->mTarget = widget;
            layers_.push_back(layer);
        }
        for (int i = 0; i < 3; ++i) world_.Tick(kFrame);
    }
    // The materials a frame would write: those of layers whose check finds a stale queue.
    long PendingWrites() {
        long writes = 0;
        for (ParticleLayer* layer : layers_) writes += layer->checkNeedUpdate() ? kRenderers : 0;
        return writes;
    }

private:
    engine::World world_;
    std::shared_ptr<engine::Material> shared_ = std::make_shared<engine::Material>("fx", nullptr);
    std::vector<ParticleLayer*> layers_;
};

// The same frames as plain data: each layer's queue beside its renderers' queues.
struct PlainQueues {
    std::vector<int> targets = std::vector<int>(kLayers, 3001);
    std::vector<int> queues = std::vector<int>(kLayers * kRenderers, 3001);
    long writes = 0;
    void Frame() {
        for (int l = 0; l < kLayers; ++l) {
            for (int r = 0; r < kRenderers; ++r) {
                int& queue = queues[l * kRenderers + r];
                if (queue == targets[l]) continue;
                queue = targets[l];
                ++writes;
            }
        }
    }
};

// The kit's end-of-panel-step hook over 200 layers of 10 renderers, beside the plain loop.
void BM_UpdateUIParticles(benchmark::State& state) {
    Screen screen;
    PlainQueues plain;
    FloorRatio ratio;
    long allocated = 0, writes = 0, frames = 0;
    for (auto _ : state) {
        writes += screen.PendingWrites();
        ratio.Ours(FloorRatio::Seconds([&] { allocated += countedallocations::During(&UIPanelParticles::UpdateUIParticles); }));
        ratio.Floor(FloorRatio::Seconds([&] { plain.Frame(); }));
        ++frames;
    }
    benchmark::DoNotOptimize(plain.writes);
    ratio.Report(state, "us_per_frame", 1e6);
    state.counters["allocations_per_frame"] = frames > 0 ? static_cast<double>(allocated) / frames : 0;
    state.counters["writes_per_frame"] = frames > 0 ? static_cast<double>(writes) / frames : 0;
}
BENCHMARK(BM_UpdateUIParticles)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
