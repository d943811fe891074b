#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/FloorRatio.h"
#include "core/lua/LuaBehaviourEvent.h"
#include "core/lua/bind/BaseScript.h"
#include "core/lua/bind/LuaBaseTypes.h"
#include "core/lua/bind/LuaBind.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kGarbageFrames = 20;

// The Lua side: objects of a small class with an update and no lateUpdate, which the component
// looks up in vain every frame. Two updates: a counter (almost nothing, so the figure is the cost
// of reaching the script) and a mover that integrates a position and a timer (a typical small
// update). The floor runs the same updates from one plain loop in the same interpreter mode.
constexpr const char* kScript = R"(
    jit.off()
    local Counter = {}
    Counter.__index = Counter
    function Counter:update() self.n = self.n + 1 end
    local Mover = {}
    Mover.__index = Mover
    function Mover:update()
        local dt = 1 / 30
        self.x = self.x + self.vx * dt
        self.y = self.y + self.vy * dt
        if self.x > 100 or self.x < 0 then self.vx = -self.vx end
        if self.y > 100 or self.y < 0 then self.vy = -self.vy end
        self.t = self.t + dt
    end
    local classes = {counter = Counter, mover = Mover}
    objects = {}
    function newObject(kind)
        local object = setmetatable({n = 0, x = 50, y = 50, vx = 3, vy = -2, t = 0}, classes[kind])
        objects[#objects + 1] = object
        return object
    end
    function floorFrame()
        for i = 1, #objects do objects[i]:update() end
    end
)";

struct Host {
    engine::World world;
    std::shared_ptr<LuaInterpreter> interpreter = LuaInterpreter::Create();
    lua_State* L = interpreter->state();

    Host(int count, const char* kind) {
        LuaBaseTypes::Register(L);
        BaseScript::Run(L);
        LuaCall::Run(L, kScript, "=bench");
        for (int i = 0; i < count; ++i) {
            auto* events = engine::GameObject::Create("mover")->AddComponent<LuaBehaviourEvent>();
            LuaCall::PushGlobal(L, "newObject");
            lua_pushstring(L, kind);
            LuaCall::Protected(L, 1, 1);
            events->setLuaTable(LuaTable::At(L, -1));
            lua_pop(L, 1);
        }
        world.Tick(kFrame);  // the starts
    }

    void FloorFrame() {
        LuaCall::PushGlobal(L, "floorFrame");
        LuaCall::Protected(L, 0, 0);
    }

    // Bytes the interpreter allocated per object and frame over some frames, with the collector
    // stopped so nothing is freed meanwhile.
    template <class Frame>
    double GarbagePerObjectFrame(int count, Frame frame) {
        lua_gc(L, LUA_GCCOLLECT, 0);
        lua_gc(L, LUA_GCSTOP, 0);
        const double before = lua_gc(L, LUA_GCCOUNT, 0) * 1024.0 + lua_gc(L, LUA_GCCOUNTB, 0);
        for (int i = 0; i < kGarbageFrames; ++i) frame();
        const double after = lua_gc(L, LUA_GCCOUNT, 0) * 1024.0 + lua_gc(L, LUA_GCCOUNTB, 0);
        lua_gc(L, LUA_GCRESTART, 0);
        return (after - before) / (static_cast<double>(count) * kGarbageFrames);
    }
};

// A frame of the world with `count` script objects behind LuaBehaviourEvent components (update
// and the missing lateUpdate each), beside the plain loop calling the same updates.
void BM_BehaviourEventFrame(benchmark::State& state, const char* kind) {
    const int count = static_cast<int>(state.range(0));
    Host host(count, kind);
    FloorRatio ratio;
    for (auto _ : state) {
        ratio.Floor(FloorRatio::Seconds([&] { host.FloorFrame(); }));
        ratio.Ours(FloorRatio::Seconds([&] { host.world.Tick(kFrame); }));
    }
    ratio.Report(state, "us", 1e6);
    state.counters["garbage_bytes_per_object_frame"] = host.GarbagePerObjectFrame(count, [&] { host.world.Tick(kFrame); });
    state.counters["floor_garbage_bytes_per_object_frame"] = host.GarbagePerObjectFrame(count, [&] { host.FloorFrame(); });
}
BENCHMARK_CAPTURE(BM_BehaviourEventFrame, counter, "counter")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BehaviourEventFrame, mover, "mover")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
