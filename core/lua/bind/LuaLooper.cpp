/*
 * Drives Lua event tables from the engine's frame callbacks. Run takes references to three global
 * tables, and each callback has Beat push one of them with its numbers and call it protected. A
 * reference that is empty, dead or owned by another thread makes Beat return without entering Lua.
 */
#include "core/lua/bind/LuaLooper.h"

#include <fmt/format.h>

#include "core/VQRReporter.h"
#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaStackGuard.h"
#include "core/lua/bind/LuaValue.h"
#include "engine/scene/Time.h"

void LuaLooper::Run(const std::shared_ptr<LuaInterpreter>& interpreter) {
    // The old tables go first, so a null interpreter leaves every beat idle and none still reaches
    // the former one.
    OnDestroy();
    if (!interpreter) return;
    lua_State* L = interpreter->state();
    _updateBeat = TakeBeat(L, kUpdateBeat);
    _lateUpdateBeat = TakeBeat(L, kLateUpdateBeat);
    _fixedUpdateBeat = TakeBeat(L, kFixedUpdateBeat);
}

LuaTable LuaLooper::TakeBeat(lua_State* L, const char* name) {
    LuaStackGuard guard(L);
    LuaCall::PushGlobal(L, name);
    // A global of another type gives an empty reference too, so it is reported like a missing one.
    LuaTable beat = LuaTable::At(L, -1);
    if (!beat.IsAlive()) LuaReport::Error(fmt::format("Lua table {0} not exists", name), LuaReport::Traceback(L, 1));
    return beat;
}

// The event table is called like a function; its __call dispatches to the listeners.
void LuaLooper::Beat(const LuaTable& beat, auto... args) {
    // This share keeps the state open until the call returns, even if a listener lets go of the
    // last other holder.
    const std::shared_ptr<LuaInterpreter> interpreter = beat.Interpreter();
    if (!interpreter) return;
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    beat.PushValue(L);
    (lua_pushnumber(L, args), ...);
    LuaCall::Protected(L, static_cast<int>(sizeof...(args)), 0);
}

void LuaLooper::Update() {
    VQRReporter::DeliverPending();
    Beat(_updateBeat, engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
    // Runs after the beat, so slots other threads dropped while it ran are freed in the same
    // frame.
    LuaInterpreter::ReleaseQueued();
}

void LuaLooper::LateUpdate() { Beat(_lateUpdateBeat); }

void LuaLooper::FixedUpdate() { Beat(_fixedUpdateBeat, engine::Time::fixedDeltaTime()); }

void LuaLooper::OnDestroy() {
    _updateBeat.Dispose();
    _lateUpdateBeat.Dispose();
    _fixedUpdateBeat.Dispose();
}
