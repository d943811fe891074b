#include <benchmark/benchmark.h>

#include "bench/FloorRatio.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptResolver.h"
#include "core/VQRDef.h"
#include "core/lua/LuaFileLookup.h"
#include "core/lua/bind/BaseScript.h"
#include "core/lua/bind/LuaBaseTypes.h"
#include "core/lua/bind/LuaBind.h"
#include "core/lua/export/ComponentExport.h"
#include "core/lua/export/TransformExport.h"
#include "engine/package/PackageReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Transform;

constexpr int kCallsPerLoop = 1000;

// The floors, in the interpreter mode the host runs in. Unchecked: find the object and read three
// numbers. Checked: what a safe hand-written function does besides (the argument count and types
// are checked, so a wrong call does nothing instead of reading garbage); this is the same work as
// the exported function, which also reports the misuse.
Transform* transformAt(lua_State* L, int index) {
    const LuaObjectBox* box = LuaObjects::BoxAt(L, index);
    engine::Object* object = box != nullptr ? box->object.get() : nullptr;
    return static_cast<Transform*>(object);
}

void setFromStack(lua_State* L, Transform* transform) {
    transform->setLocalPosition({static_cast<float>(lua_tonumber(L, 2)), static_cast<float>(lua_tonumber(L, 3)),
                                 static_cast<float>(lua_tonumber(L, 4))});
}

int rawSetLocalPosition(lua_State* L) {
    if (Transform* transform = transformAt(L, 1)) setFromStack(L, transform);
    return 0;
}

int rawCheckedSetLocalPosition(lua_State* L) {
    if (lua_gettop(L) != 4) return 0;
    for (int i = 2; i <= 4; ++i) {
        if (lua_type(L, i) != LUA_TNUMBER) return 0;
    }
    if (Transform* transform = transformAt(L, 1)) setFromStack(L, transform);
    return 0;
}

struct Host {
    engine::World world;
    std::shared_ptr<LuaInterpreter> interpreter = LuaInterpreter::Create();
    lua_State* L = interpreter->state();
    engine::GameObject* object = engine::GameObject::Create("moved");

    Host() {
        LuaCall::Run(L, "jit.off()", "=bench");
        LuaBaseTypes::Register(L);
        BaseScript::Run(L);
        ComponentExport::Register(L);
        TransformExport::Register(L);
        lua_pushcfunction(L, &rawSetLocalPosition);
        LuaCall::SetGlobal(L, "rawSetLocalPosition");
        lua_pushcfunction(L, &rawCheckedSetLocalPosition);
        LuaCall::SetGlobal(L, "rawCheckedSetLocalPosition");
        LuaValue<Transform*>::Push(L, object->transform());
        LuaCall::SetGlobal(L, "t");
    }

    // Runs the global `name` with no arguments.
    void Call(const char* name) {
        LuaCall::PushGlobal(L, name);
        LuaCall::Protected(L, 0, 0);
    }
};

// The exported call the way scripts write it, beside the raw checked C function through a local:
// the same loop, timed in turn.
void runBesideFloor(benchmark::State& state, const char* loop) {
    Host host;
    LuaCall::Run(host.L, loop, "=bench");
    LuaCall::Run(host.L, R"(
        local set, t = rawCheckedSetLocalPosition, t
        function floorLoop() for i = 1, 1000 do set(t, i, 2, 3) end end
    )", "=bench");
    FloorRatio ratio;
    for (auto _ : state) {
        ratio.Floor(FloorRatio::Seconds([&] { host.Call("floorLoop"); }));
        ratio.Ours(FloorRatio::Seconds([&] { host.Call("loop"); }));
    }
    ratio.Report(state, "ns_per_call", 1e9 / kCallsPerLoop);
    const engine::Vector3 moved = host.object->transform()->localPosition();
    if (moved.x != 1000 || moved.y != 2 || moved.z != 3) state.SkipWithError("the call did not move the transform");
}

// Method syntax on the object, the real overloads (x, y, z and a Vector3) of the export.
void BM_SetLocalPositionMethodSyntax(benchmark::State& state) {
    runBesideFloor(state, "function loop() for i = 1, 1000 do t:SetLocalPosition(i, 2, 3) end end");
}
BENCHMARK(BM_SetLocalPositionMethodSyntax);

// The exported function fetched once into a local.
void BM_SetLocalPositionThroughALocal(benchmark::State& state) {
    runBesideFloor(state, R"(
        local set, t = Transform.SetLocalPosition, t
        function loop() for i = 1, 1000 do set(t, i, 2, 3) end end
    )");
}
BENCHMARK(BM_SetLocalPositionThroughALocal);

void BM_RawSetLocalPosition(benchmark::State& state) {
    runBesideFloor(state, R"(
        local set, t = rawSetLocalPosition, t
        function loop() for i = 1, 1000 do set(t, i, 2, 3) end end
    )");
}
BENCHMARK(BM_RawSetLocalPosition);

// One UpdateBeat with 100 listeners, as the beat component calls it every frame.
void BM_UpdateBeatWith100Listeners(benchmark::State& state) {
    Host host;
    LuaCall::Run(host.L, R"(
        ticks = 0
        for i = 1, 100 do UpdateBeat:Add(function(dt, unscaled) ticks = ticks + dt end) end
    )", "=bench");
    for (auto _ : state) {
        LuaCall::PushGlobal(host.L, "UpdateBeat");
        lua_pushnumber(host.L, 0.02);
        lua_pushnumber(host.L, 0.02);
        LuaCall::Protected(host.L, 2, 0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpdateBeatWith100Listeners);

constexpr int kModules = 200;

std::string moduleSource(int index) {
    return "local M = {value = " + std::to_string(index) + "}\nfunction M.twice() return M.value * 2 end\nreturn M\n";
}

// A directory package whose script folder holds kModules small modules, set up as the client's
// package; the data directory is empty, so every lookup falls through to the package.
struct ModulePackage {
    testsupport::TempDir dir;

    ModulePackage() {
        engine::ApplicationInfo info;
        info.dataPath = (dir.path() / "package").string();
        info.persistentDataPath = (dir.path() / "data").string();
        engine::Application::Configure(info);
        VQRDef::InitResSetting();
        engine::PackageReader::Instance().SetScriptFolder(VQRDef::RelativeResPath());
        const std::filesystem::path src = dir.path() / "package/assets/Bundles/Android/src";
        std::filesystem::create_directories(src);
        std::filesystem::create_directories(dir.path() / "data");
        for (int i = 0; i < kModules; ++i) std::ofstream(src / ("mod" + std::to_string(i) + ".lua")) << moduleSource(i);
    }
    ~ModulePackage() {
        engine::PackageReader::Instance().Close();
        engine::PackageReader::Instance().SetScriptFolder(engine::PackageReader::kDefaultScriptFolder);
        engine::Application::Configure({});
        VQRDef::InitResSetting();
    }
};

// Forgets the modules, so the next loop requires them afresh.
constexpr const char* kRequireAll = R"(
    function loop()
        for i = 0, 199 do package.loaded["mod" .. i] = nil end
        for i = 0, 199 do require("mod" .. i) end
    end
)";

// Requiring every module through the host's script lookup: the resource lookup, the package
// reader and one chunk per module.
void BM_Require200ModulesFromPackage(benchmark::State& state) {
    ModulePackage package;
    Host host;
    LuaFileLookup::SetResolver(&ResolveScript);
    LuaFileLookup lookup;
    lookup.AddSearchPath("src/");
    lookup.AddSearchPath("src/base/");
    LuaFileLookup::InstallSearcher(host.L, lookup);
    LuaCall::Run(host.L, kRequireAll, "=bench");
    for (auto _ : state) host.Call("loop");
    state.SetItemsProcessed(state.iterations() * kModules);
}
BENCHMARK(BM_Require200ModulesFromPackage);

// The floor: the same chunks compiled and run from memory by a preload function each.
void BM_Require200ModulesFromMemory(benchmark::State& state) {
    Host host;
    std::vector<std::string> sources;
    for (int i = 0; i < kModules; ++i) sources.push_back(moduleSource(i));
    LuaCall::Load(host.L, R"(
        local sources = ...
        for i = 0, 199 do
            local text = sources[i + 1]
            package.preload["mod" .. i] = function() return loadstring(text)() end
        end
    )", "=bench");
    LuaValue<std::vector<std::string>>::Push(host.L, sources);
    LuaCall::Protected(host.L, 1, 0);
    LuaCall::Run(host.L, kRequireAll, "=bench");
    for (auto _ : state) host.Call("loop");
    state.SetItemsProcessed(state.iterations() * kModules);
}
BENCHMARK(BM_Require200ModulesFromMemory);

}  // namespace

BENCHMARK_MAIN();
