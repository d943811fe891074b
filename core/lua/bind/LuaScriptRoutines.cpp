/*
 * Runs Lua threads as engine routines and adds the functions for it to the coroutine table.
 * Starting a function puts it on a new Lua thread and hands the host a C++ coroutine that
 * alternates between resuming that thread and awaiting the wait it asked for. The two sides talk
 * through a shared Record: a waiting function stores its request there and yields, and the
 * resuming side reads it back. The RoutineTable finds the Record by thread and is owned by a
 * userdata in the interpreter, so closing the state stops what is still listed.
 */
#include "core/lua/bind/LuaScriptRoutines.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "core/lua/bind/LuaCall.h"
#include "core/lua/bind/LuaRef.h"
#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaStackGuard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/services/Check.h"

namespace {

// What a routine asked for when it last yielded; a plain yield waits one frame.
struct Wait {
    // The kind decides which other field counts: seconds for Seconds, frames for NextFrame. The
    // defaults are what a plain yield gets.
    engine::WaitKind kind = engine::WaitKind::NextFrame;
    float seconds = 0;
    int frames = 1;
};

struct Record {
    engine::RoutineId id = 0;  // 0 while the first step runs inside coroutine.start
    std::optional<Wait> pending;
    // True only while step is inside lua_resume for this thread; suspend and Stop both depend on
    // it.
    bool resuming = false;
    bool stopped = false;
};

// The routines of one interpreter, by thread. A thread stays listed from its start until it
// ends or is stopped; its engine routine keeps the thread referenced until the world frees it.
class RoutineTable : public std::enable_shared_from_this<RoutineTable> {
public:
    explicit RoutineTable(engine::ScriptBehaviour* host) : host_(host) {}

    engine::ScriptBehaviour* host() const { return host_.get(); }

    std::shared_ptr<Record> Find(lua_State* co) const {
        const auto found = running_.find(co);
        return found != running_.end() ? found->second : nullptr;
    }
    void Add(lua_State* co, std::shared_ptr<Record> record) { running_[co] = std::move(record); }
    // Erases the listing only if it still holds this record, so a different routine listed under
    // the same thread address is left alone. Forgetting twice does no harm.
    void Forget(lua_State* co, const Record* record) {
        const auto found = running_.find(co);
        if (found != running_.end() && found->second.get() == record) running_.erase(found);
    }

    // A routine stopping itself is forgotten by its driver once its step returns.
    void Stop(lua_State* co) {
        const std::shared_ptr<Record> record = Find(co);
        if (!record) return;
        End(*record);
        // During its own step the routine stays listed, because step still has to see the stopped
        // flag and forget it.
        if (!record->resuming) running_.erase(co);
    }
    void StopAll() {
        for (auto& entry : running_) End(*entry.second);
        running_.clear();
    }

private:
    void End(Record& record) {
        record.stopped = true;
        engine::ScriptBehaviour* host = host_.get();
        // The id is still 0 during the first step, so there is nothing to cancel yet; the stopped
        // flag alone ends the routine when that step returns.
        if (host != nullptr && record.id != 0) host->StopCoroutine(record.id);
    }

    engine::Ref<engine::ScriptBehaviour> host_;
    std::unordered_map<lua_State*, std::shared_ptr<Record>> running_;
};

// Lives in the interpreter as a userdata: when the state closes, its routines stop unresumed.
struct Anchor {
    std::shared_ptr<RoutineTable> table;
};

char anchorKey;

int collectAnchor(lua_State* L) {
    auto* anchor = static_cast<Anchor*>(lua_touserdata(L, 1));
    if (anchor == nullptr || !anchor->table) return 0;
    anchor->table->StopAll();
    // Lua frees the userdata's memory without running C++ destructors, so the shared_ptr must be
    // released here.
    anchor->~Anchor();
    return 0;
}

RoutineTable* tableOf(lua_State* L) {
    auto* anchor = static_cast<Anchor*>(lua_touserdata(L, lua_upvalueindex(1)));
    return VQR_CHECK(anchor != nullptr) ? anchor->table.get() : nullptr;
}

std::string textAt(lua_State* L, int index) {
    // lua_tolstring gives null for anything but strings and numbers, and a std::string cannot be
    // built from null. An error raised with a table reads "(error object is a table value)".
    if (lua_type(L, index) != LUA_TSTRING && lua_type(L, index) != LUA_TNUMBER) {
        return fmt::format("(error object is a {0} value)", luaL_typename(L, index));
    }
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
}

// The error object is on top of the dead thread, whose frames are still there to trace.
void reportFailure(lua_State* co) {
    std::string message = textAt(co, -1);
    std::string trace;
    // The thread may have died with its stack nearly full; without room for the trace, the message
    // is reported alone.
    if (lua_checkstack(co, LUA_MINSTACK)) {
        luaL_traceback(co, co, nullptr, 0);
        trace = textAt(co, -1);
    }
    LuaReport::Error(message, std::move(trace));
}

// One resume of the thread; the wait it asked for, or nothing once it is over.
std::optional<Wait> step(const LuaRef& thread, lua_State* co, const std::weak_ptr<RoutineTable>& routines,
                         Record& record, int nargs) {
    // Both locks last through the resume, so neither the interpreter object nor the table can go
    // away while script code runs. A failed lock or a stopped record ends the routine without
    // touching the thread.
    const std::shared_ptr<LuaInterpreter> interpreter = thread.Interpreter();
    const std::shared_ptr<RoutineTable> table = routines.lock();
    if (!interpreter || !table || record.stopped) return std::nullopt;
    // Clears the previous request; otherwise a plain yield after wait(5) would wait five seconds
    // again.
    record.pending.reset();
    record.resuming = true;
    const int status = lua_resume(co, nargs);
    record.resuming = false;
    if (status == LUA_YIELD && !record.stopped && !interpreter->IsDisposed()) {
        // Drops values passed to a plain yield, so the next resume starts from an empty stack.
        lua_settop(co, 0);
        return record.pending.value_or(Wait{});
    }
    if (status != 0 && status != LUA_YIELD) reportFailure(co);
    table->Forget(co, &record);
    return std::nullopt;
}

// The parameters are taken by value because the coroutine frame outlives luaStart. The LuaRef
// keeps the thread from being collected between steps, while the weak table pointer lets the table
// die with its interpreter. Only the first resume passes arguments; later ones pass 0.
engine::Routine drive(LuaRef thread, lua_State* co, std::weak_ptr<RoutineTable> routines,
                      std::shared_ptr<Record> record, int nargs) {
    for (std::optional<Wait> wait = step(thread, co, routines, *record, nargs); wait;
         wait = step(thread, co, routines, *record, 0)) {
        switch (wait->kind) {
            case engine::WaitKind::Seconds:
                co_await engine::WaitForSeconds{wait->seconds};
                break;
            case engine::WaitKind::EndOfFrame:
                co_await engine::WaitForEndOfFrame{};
                break;
            case engine::WaitKind::FixedUpdate:
                co_await engine::WaitForFixedUpdate{};
                break;
            default:
                for (int frame = 0; frame < wait->frames; ++frame) co_await engine::NextFrame{};
                break;
        }
    }
}

// Yields the running routine until `wait` is met; outside a routine it reports and returns.
int suspend(lua_State* L, const char* name, Wait wait) {
    RoutineTable* table = tableOf(L);
    const std::shared_ptr<Record> record = table != nullptr ? table->Find(L) : nullptr;
    // A coroutine created inside a routine is a different thread and is not listed; a routine
    // thread resumed by hand is listed but not resuming. Neither has a driver that would honour
    // the wait.
    if (!record || !record->resuming) {
        LuaReport::Error(L, fmt::format("coroutine.{0}: not inside a routine started by coroutine.start", name));
        return 0;
    }
    // A yield cannot cross a C function such as table.sort calling its comparator.
    if (!lua_isyieldable(L)) {
        LuaReport::Error(L, fmt::format("coroutine.{0}: cannot wait across a C call", name));
        return 0;
    }
    record->pending = wait;
    // A yielding C function must return lua_yield's own result, so guarded passes it on unchanged.
    return lua_yield(L, 0);
}

int luaWait(lua_State* L) {
    if (!lua_isnumber(L, 1)) {
        LuaReport::Error(L, "coroutine.wait: expects a number of seconds");
        return 0;
    }
    return suspend(L, "wait", {engine::WaitKind::Seconds, static_cast<float>(lua_tonumber(L, 1)), 0});
}

int luaStep(lua_State* L) {
    if (!lua_isnoneornil(L, 1) && !lua_isnumber(L, 1)) {
        LuaReport::Error(L, "coroutine.step: expects a number of frames");
        return 0;
    }
    const lua_Number frames = lua_isnoneornil(L, 1) ? 1 : lua_tonumber(L, 1);
    // A step always lets at least one frame pass; the clamp also keeps the cast defined.
    const int count = static_cast<int>(std::clamp<lua_Number>(frames, 1, 1 << 30));
    return suspend(L, "step", {engine::WaitKind::NextFrame, 0, count});
}

int luaWaitForEndOfFrame(lua_State* L) { return suspend(L, "waitforendofframe", {engine::WaitKind::EndOfFrame}); }

int luaWaitForFixedUpdate(lua_State* L) { return suspend(L, "waitforfixedupdate", {engine::WaitKind::FixedUpdate}); }

bool hostCanRun(const engine::ScriptBehaviour* host) {
    return host != nullptr && !host->IsDestroyed() && host->gameObject() != nullptr &&
           host->gameObject()->activeInHierarchy();
}

// Stack: (f, args...) -> (thread), or () when it could not start (reported).
int luaStart(lua_State* L) {
    if (lua_type(L, 1) != LUA_TFUNCTION) {
        LuaReport::Error(L, fmt::format("coroutine.start: expects a function, got {0}", luaL_typename(L, 1)));
        return 0;
    }
    RoutineTable* table = tableOf(L);
    engine::ScriptBehaviour* host = table != nullptr ? table->host() : nullptr;
    if (!hostCanRun(host)) {
        LuaReport::Error(L, "coroutine.start: the routine host is inactive or gone");
        return 0;
    }
    const int count = lua_gettop(L);
    lua_State* co = lua_newthread(L);
    if (!lua_checkstack(co, count)) {
        LuaReport::Error(L, "coroutine.start: too many arguments");
        return 0;
    }
    // Copies the function and its arguments to the new thread. For start(f, 10, 20), count is 3,
    // the thread object sits at index 4, and the first resume gets count - 1 = 2 arguments.
    for (int i = 1; i <= count; ++i) lua_pushvalue(L, i);
    lua_xmove(L, co, count);
    LuaRef thread = LuaRef::At(L, count + 1);
    if (!thread.IsAlive()) {
        LuaReport::Error(L, "coroutine.start: this state has no interpreter");
        return 0;
    }
    auto record = std::make_shared<Record>();
    // Must come before StartCoroutine: the first step runs inside that call, and a wait in it
    // looks its record up by thread.
    table->Add(co, record);
    const std::weak_ptr<RoutineTable> routines = table->weak_from_this();
    record->id = host->StartCoroutine(drive(std::move(thread), co, routines, record, count - 1));
    if (record->id == 0) table->Forget(co, record.get());
    // Leaves the thread on top as the single result, even if its first step already finished.
    lua_settop(L, count + 1);
    return 1;
}

int luaStop(lua_State* L) {
    if (lua_type(L, 1) != LUA_TTHREAD) {
        LuaReport::Error(L, fmt::format("coroutine.stop: expects a routine, got {0}", luaL_typename(L, 1)));
        return 0;
    }
    // A thread that is not listed, such as a finished routine or a plain coroutine, is ignored by
    // Stop.
    if (RoutineTable* table = tableOf(L)) table->Stop(lua_tothread(L, 1));
    return 0;
}

// No C++ exception may unwind into Lua.
template <lua_CFunction F>
int guarded(lua_State* L) {
    try {
        return F(L);
    } catch (const std::exception& failure) {
        LuaReport::Error(L, failure.what());
    } catch (...) {
        LuaReport::Error(L, "unknown failure in a script routine");
    }
    return 0;
}

struct Entry {
    const char* name;
    lua_CFunction function;
};

constexpr Entry kEntries[] = {
    {"start", &guarded<&luaStart>},
    {"wait", &guarded<&luaWait>},
    {"step", &guarded<&luaStep>},
    {"waitforendofframe", &guarded<&luaWaitForEndOfFrame>},
    {"waitforfixedupdate", &guarded<&luaWaitForFixedUpdate>},
    {"stop", &guarded<&luaStop>},
};

// Stack: () -> (anchor).
void pushAnchor(lua_State* L, engine::ScriptBehaviour* host) {
    void* memory = lua_newuserdata(L, sizeof(Anchor));
    // The object is built before the metatable is attached, so if make_shared throws, __gc never
    // runs on raw memory.
    new (memory) Anchor{std::make_shared<RoutineTable>(host)};
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, &collectAnchor);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
}

}  // namespace

void LuaScriptRoutines::Register(lua_State* L, engine::ScriptBehaviour* host) {
    LuaStackGuard guard(L);
    LuaCall::PushGlobal(L, "coroutine");
    if (!lua_istable(L, -1)) {
        LuaReport::Error("script routines: the coroutine table is missing");
        return;
    }
    const int coroutines = lua_gettop(L);
    try {
        pushAnchor(L, host);
    } catch (const std::exception& failure) {
        LuaReport::Error(fmt::format("script routines: {0}", failure.what()));
        return;
    }
    const int anchor = lua_gettop(L);
    // The registry reference keeps the anchor alive until the state closes, even if scripts drop
    // every function that holds it; an earlier collection would stop all running routines.
    lua_pushlightuserdata(L, &anchorKey);
    lua_pushvalue(L, anchor);
    lua_rawset(L, LUA_REGISTRYINDEX);
    for (const Entry& entry : kEntries) {
        lua_pushstring(L, entry.name);
        lua_pushvalue(L, anchor);
        // The shared anchor becomes upvalue 1 of each closure, where tableOf looks for it.
        lua_pushcclosure(L, entry.function, 1);
        lua_rawset(L, coroutines);
    }
}
