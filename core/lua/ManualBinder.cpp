/*
 * Makes the module's table reachable for scripts, then restores the stack.
 */
#include "core/lua/ManualBinder.h"

#include "core/lua/bind/LuaClassTables.h"

void ManualBinder::Register(lua_State* L) {
    LuaClassTables::PushPath(L, "vqr");
    lua_pop(L, 1);
}
