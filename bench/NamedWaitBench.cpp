/*
 * Measures what pending named waits cost: a world tick with none or 10,000 of them outstanding,
 * and the re-registering of one name among 10,000. Each benchmark creates the World, then a
 * VQRScheduler object in it, then the waits, and resets the scheduler and VQRCo while the World is
 * still alive.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "core/VQRCo.h"
#include "core/VQRScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// A frame with `count` named waits pending that never come due, beside an empty frame.
void BM_TickWithPendingNamedWaits(benchmark::State& state) {
    engine::World world;
    engine::GameObject::Create("VQRScheduler")->AddComponent<VQRScheduler>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const std::string name = "wait" + std::to_string(i);
        if (i % 2 == 0) {
            VQRCo::WaitForTime(1e9f, [] {}, name);
        } else {
            // 1 << 30 is 1,073,741,824 frames, far more than a run ticks.
            VQRCo::WaitForFrame(1 << 30, [] {}, name);
        }
    }
    for (auto _ : state) world.Tick(1.0f / 30);
    state.counters["pending"] = static_cast<double>(world.pendingRoutineCount());
    VQRScheduler::Instance()->Reset();
    VQRCo::Reset();
}
BENCHMARK(BM_TickWithPendingNamedWaits)->Arg(0)->Arg(10000);

// Replacing a pending wait by name: the common timer-restart pattern in scripts.
void BM_ReplaceNamedWait(benchmark::State& state) {
    engine::World world;
    engine::GameObject::Create("VQRScheduler")->AddComponent<VQRScheduler>();
    for (int i = 0; i < 10000; ++i) VQRCo::WaitForTime(1e9f, [] {}, "wait" + std::to_string(i));
    // One of the names registered above, so even the first call in the loop replaces a pending
    // wait.
    const std::string name = "wait42";
    int frame = 0;
    for (auto _ : state) {
        VQRCo::WaitForTime(1e9f, [] {}, name);
        // One tick per 1,000 replacements, so its cost is spread thinly over them.
        if (++frame % 1000 == 0) world.Tick(1.0f / 30);
    }
    VQRScheduler::Instance()->Reset();
    VQRCo::Reset();
}
BENCHMARK(BM_ReplaceNamedWait);

}  // namespace

BENCHMARK_MAIN();
