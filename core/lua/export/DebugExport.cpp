/*
 * Gives scripts three static log functions, one per severity; taking string_view lets them accept
 * numbers, and nil as an empty message.
 */
#include "core/lua/export/DebugExport.h"

#include <string_view>

#include "core/lua/bind/LuaClass.h"
#include "engine/services/Debug.h"

using engine::Debug;

void DebugExport::Register(lua_State* L) {
    LuaClass<Debug>(L, "Debug")
        .Static("Log", [](std::string_view message) { Debug::Log(message); })
        .Static("LogWarning", [](std::string_view message) { Debug::LogWarning(message); })
        .Static("LogError", [](std::string_view message) { Debug::LogError(message); });
}
