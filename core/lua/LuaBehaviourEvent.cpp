#include "core/lua/LuaBehaviourEvent.h"

#include <memory>

#include "core/lua/bind/LuaCall.h"
#include "core/lua/bind/LuaInterpreter.h"
#include "core/lua/bind/LuaStackGuard.h"

namespace {

// Stack: (table, name) -> (table[name]). The lookup honours __index, so methods a table inherits
// through its metatable are found; it runs protected because such a lookup may fail.
int methodOf(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

}  // namespace

void LuaBehaviourEvent::OnDestroy() {
    CallMethod("onDestroy");
    luaTable.Dispose();
}

// The table is held by a local copy: the method may replace luaTable while it runs.
void LuaBehaviourEvent::CallMethod(std::string_view name) const {
    const LuaTable table = luaTable;
    const std::shared_ptr<LuaInterpreter> interpreter = table.Interpreter();
    if (!interpreter) return;
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    lua_pushcfunction(L, &methodOf);
    if (!table.PushValue(L)) return;
    lua_pushlstring(L, name.data(), name.size());
    if (!LuaCall::Protected(L, 2, 1) || !lua_isfunction(L, -1)) return;
    table.PushValue(L);
    LuaCall::Protected(L, 1, 0);
}
