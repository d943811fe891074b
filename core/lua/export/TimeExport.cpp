/*
 * Binds the engine clock to Lua as static properties, read as Time.deltaTime without a call.
 */
#include "core/lua/export/TimeExport.h"

#include "core/lua/bind/LuaClass.h"
#include "engine/scene/Time.h"

using engine::Time;

void TimeExport::Register(lua_State* L) {
    // Each entry is bound to its accessor function and not to a value. Only timeScale is given a
    // setter as well.
    LuaClass<Time>(L, "Time")
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("time", &Time::time)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime)
        .StaticProperty("timeScale", &Time::timeScale, &Time::setTimeScale)
        .StaticProperty("frameCount", &Time::frameCount)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup);
}
