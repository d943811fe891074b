/*
 * Times traffic between Lua scripts and a Java layer in both directions, beside floors that use
 * the raw Lua C API. The layer here answers at once, which leaves the cost of binding, bridge and
 * message queue. Each benchmark builds its own Host, which installs the layer, binds a new
 * interpreter and undoes the global registrations when it ends. A replaced operator new counts
 * allocations for the benchmark of idle frames. After the table, main prints two ratios from the
 * times its reporter collected.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/lua/bind/BaseScript.h"
#include "core/lua/bind/LuaBaseTypes.h"
#include "core/lua/bind/LuaBind.h"
#include "core/lua/bind/LuaBindings.h"
#include "core/lua/export/CoreExports.h"
#include "engine/java/JavaMessages.h"
#include "engine/java/JavaPlayer.h"
#include "engine/java/JavaRuntime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "platform/VQRSDK.h"
#include "platform/lua/PlatformExports.h"

namespace {

// Initialised at compile time, so it is ready even for allocations made by static constructors.
std::atomic<long> allocations{0};

}  // namespace

// Counts every allocation of the process, so a benchmark can report how many one step makes.
// GCC takes the malloc/free pair of a replaced operator for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Relaxed order is enough, since only the total matters and no other data is published through
    // it.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
// The sized form is replaced too, so both forms give memory back to the malloc it came from.
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

using engine::java::JavaType;
using engine::java::JavaValue;

// Must equal the 1000 written in the two Lua loops; the time per call is worked out from it.
constexpr int kCallsPerLoop = 1000;

// A Java layer that answers at once and only counts, so the benchmark measures our side.
class CountingLayer : public engine::java::JavaLayer {
public:
    engine::java::JavaClassRef FindClass(const std::string& name) override { return {name}; }
    // The same reference that rawTrackStart passes.
    engine::java::JavaObjectRef GetStaticObjectField(const engine::java::JavaClassRef&, const std::string&) override {
        return {1, "Activity"};
    }
    JavaValue CallMethod(const engine::java::JavaObjectRef&, const std::string&, JavaType result,
                         std::span<const JavaValue>) override {
        ++calls;
        // The zero value of the type the caller asked for, so a checked result has the right type.
        return engine::java::ZeroOf(result);
    }
    JavaValue CallStaticMethod(const engine::java::JavaClassRef&, const std::string&, JavaType result,
                               std::span<const JavaValue>) override {
        return engine::java::ZeroOf(result);
    }
    long calls = 0;
};

// The floor of an operation: a raw Lua C function making the same checked Java call.
int rawTrackStart(lua_State* L) {
    const JavaValue args[] = {static_cast<std::int32_t>(lua_tointeger(L, 1))};
    engine::java::JavaRuntime::Call({1, "Activity"}, "trackStart", JavaType::Void, args);
    return 0;
}

// The destructor's body runs before the members go, so the interpreter is disposed while the world
// and the Java layer still exist.
struct Host {
    std::shared_ptr<CountingLayer> java = std::make_shared<CountingLayer>();
    engine::World world;
    std::shared_ptr<LuaInterpreter> interpreter;
    lua_State* L = nullptr;

    Host() {
        engine::java::JavaRuntime::Install(java);
        CoreExports::Register();
        PlatformExports::Register();
        // Must carry this name, because replies are sent to an object by name.
        engine::GameObject::Create(VQRSDK::kObjectName)->AddComponent<VQRSDK>();
        interpreter = LuaInterpreter::Create();
        L = interpreter->state();
        // Turns off LuaJIT's compiler before any script runs, so script paths and floors are both
        // interpreted.
        LuaCall::Run(L, "jit.off()", "=bench");
        LuaBaseTypes::Register(L);
        LuaBindings::BindAll(L);
        BaseScript::Run(L);
        // The raw function bypasses the binding layer and is reached as a plain global.
        lua_pushcfunction(L, &rawTrackStart);
        LuaCall::SetGlobal(L, "rawTrackStart");
    }
    ~Host() {
        interpreter->Dispose();
        PlatformExports::Unregister();
        CoreExports::Unregister();
        // Removes the layer last, after the interpreter and exports that may call it are gone.
        engine::java::JavaRuntime::Install(nullptr);
    }
    // Runs a global function with no arguments and no results.
    void Call(const char* name) {
        LuaCall::PushGlobal(L, name);
        LuaCall::Protected(L, 0, 0);
    }
};

void perCall(benchmark::State& state, long items) {
    state.SetItemsProcessed(items);
    // Rate and invert together give seconds per item: 1000 calls in 100 microseconds make 1e-7,
    // shown as 100n. SetItemsProcessed supplies the items_per_second that RatioReporter reads.
    state.counters["ns/call"] = benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A script's operation with method syntax, through the binding layer and the bridge.
void BM_ScriptTrackStart(benchmark::State& state) {
    Host host;
    // The object is held in a local, so the loop measures the method call without looking up the
    // global each time.
    LuaCall::Run(host.L, R"(
        local sdk = VQRSDK.Instance
        function loop() for i = 1, 1000 do sdk:TrackStart(i) end end
    )", "=bench");
    for (auto _ : state) host.Call("loop");
    perCall(state, state.iterations() * kCallsPerLoop);
}
BENCHMARK(BM_ScriptTrackStart);

void BM_RawTrackStart(benchmark::State& state) {
    Host host;
    // Same loop shape and local access as the script version, so the difference is the binding
    // layer.
    LuaCall::Run(host.L, R"(
        local call = rawTrackStart
        function loop() for i = 1, 1000 do call(i) end end
    )", "=bench");
    for (auto _ : state) host.Call("loop");
    perCall(state, state.iterations() * kCallsPerLoop);
}
BENCHMARK(BM_RawTrackStart);

const std::string kReply = R"({"opCode":0,"code":0,"user":"player-1234","nick":"someone"})";

// A Java reply through the message queue at the frame point into the scripts' callback.
void BM_ReplyToScriptCallback(benchmark::State& state) {
    Host host;
    LuaCall::Run(host.L, "replies = 0\nVQRSDK.Instance.onSdkCallback = function(text) replies = replies + #text end", "=bench");
    for (auto _ : state) {
        // Send queues the reply and Deliver hands it over in the same iteration, so the queue does
        // not grow.
        engine::java::JavaMessages::Send(VQRSDK::kObjectName, "BeCallFunc", kReply);
        engine::java::JavaMessages::Deliver();
    }
    perCall(state, state.iterations());
}
BENCHMARK(BM_ReplyToScriptCallback);

// The floor: the same Lua function called with the same text by a raw protected call.
void BM_RawLuaCallWithText(benchmark::State& state) {
    Host host;
    LuaCall::Run(host.L, "replies = 0\nfunction callback(text) replies = replies + #text end", "=bench");
    for (auto _ : state) {
        LuaCall::PushGlobal(host.L, "callback");
        // Copies the text into a Lua string, so the floor pays for that copy too.
        lua_pushlstring(host.L, kReply.data(), kReply.size());
        LuaCall::Protected(host.L, 1, 0);
    }
    perCall(state, state.iterations());
}
BENCHMARK(BM_RawLuaCallWithText);

// The per-frame cost when the Java layer sent nothing: it must allocate nothing.
void BM_FramePointWithoutMessages(benchmark::State& state) {
    Host host;
    // One message goes through first, so whatever the queue allocates on first use falls before
    // the count starts.
    engine::java::JavaMessages::Send(VQRSDK::kObjectName, "BeCallFunc", kReply);
    engine::java::JavaMessages::Deliver();
    const long before = allocations.load();
    for (auto _ : state) engine::java::JavaMessages::Deliver();
    // The counter covers the whole process, so an allocation on another thread would show here as
    // well.
    state.counters["allocs/frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FramePointWithoutMessages);

// Prints each path's time per call beside its floor's after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Calls the base class first to keep the usual table.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double items = run.counters.count("items_per_second") ? run.counters.at("items_per_second").value : 0;
            // Turns a rate into nanoseconds: 10 million items per second gives 100. Runs without
            // an item count, such as the idle-frame one, are left out.
            if (items > 0) perItem_[run.benchmark_name()] = 1e9 / items;
        }
    }
    void Ratio(const char* path, const char* floor) const {
        // Prints nothing when a command-line filter left out either benchmark. The names must
        // match the registered ones exactly.
        if (!perItem_.contains(path) || !perItem_.contains(floor)) return;
        std::printf("%s / %s = %.2f (%.1f ns beside %.1f ns)\n", path, floor, perItem_.at(path) / perItem_.at(floor),
                    perItem_.at(path), perItem_.at(floor));
    }

private:
    std::map<std::string, double> perItem_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Comes after the run, when the reporter holds the times of both sides.
    reporter.Ratio("BM_ScriptTrackStart", "BM_RawTrackStart");
    reporter.Ratio("BM_ReplyToScriptCallback", "BM_RawLuaCallWithText");
    benchmark::Shutdown();
    return 0;
}
