#pragma once
#include <lua.hpp>

#include "engine/scene/ScriptBehaviour.h"

// Script routines: Lua coroutines driven by the engine's routines on a host component. Added to
// the standard `coroutine` table, beside create/resume/yield:
//   coroutine.start(f, ...)          -> the thread; its first step runs inside the call
//   coroutine.wait(seconds)          scaled game time
//   coroutine.step([frames])         one frame unless told otherwise
//   coroutine.waitforendofframe()
//   coroutine.waitforfixedupdate()
//   coroutine.stop(co)               its pending resume never happens
// A plain coroutine.yield inside a routine waits one frame. A failed step is reported as a
// script error with the routine's stack trace and ends that routine. When the interpreter
// closes, its routines are stopped without being resumed.
class LuaScriptRoutines {
public:
    // Called once per interpreter: the routines started from its scripts run on `host`.
    static void Register(lua_State* L, engine::ScriptBehaviour* host);
};
