/*
 * Fills one interpreter's registry with the values the binding code shares and hands them back by
 * slot. Open runs the setup under lua_cpcall, so a Lua error raised while building becomes a
 * report and a false result. Each value sits under the address of a static char, which cannot
 * clash with string or number keys and serves several interpreters at once, since each has its own
 * registry. Open must succeed before Push, PushObjectCache or IsDelegate can find anything.
 */
#include "core/lua/bind/LuaRuntime.h"

#include "core/lua/bind/LuaDelegateTable.h"
#include "core/lua/bind/LuaFunctionSet.h"
#include "core/lua/bind/LuaObject.h"
#include "core/lua/bind/LuaReport.h"

namespace {

// One address per Shared enumerator, indexed by its value: Collect uses keys[0], Report keys[5].
// Another enumerator needs a larger array.
char keys[6];
char cacheKey;

void* keyOf(LuaRuntime::Shared which) { return &keys[static_cast<int>(which)]; }

void store(lua_State* L, LuaRuntime::Shared which) {
    lua_pushlightuserdata(L, keyOf(which));
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void storeFunction(lua_State* L, LuaRuntime::Shared which, lua_CFunction function) {
    lua_pushcfunction(L, function);
    store(L, which);
}

// Stack: (call or nothing) -> (); `withCall` takes the function on top as __call.
void storeMetatable(lua_State* L, LuaRuntime::Shared which, const char* name, lua_CFunction gc, bool withCall) {
    lua_createtable(L, 0, 3);
    if (withCall) {
        lua_insert(L, -2);
        lua_setfield(L, -2, "__call");
    }
    if (gc != nullptr) {
        lua_pushcfunction(L, gc);
        lua_setfield(L, -2, "__gc");
    }
    lua_pushstring(L, name);
    lua_setfield(L, -2, "__name");
    // A false __metatable hides the metatable from scripts and makes setmetatable fail there;
    // lua_getmetatable ignores it, so IsDelegate still works.
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    store(L, which);
}

int open(lua_State* L) {
    lua_pushlightuserdata(L, &cacheKey);
    lua_createtable(L, 0, 64);
    lua_createtable(L, 0, 1);
    // Weak values let the collector take an object that only the cache still refers to.
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);

    storeFunction(L, LuaRuntime::Shared::Collect, &LuaObjects::Collect);
    storeFunction(L, LuaRuntime::Shared::Equal, &LuaObjects::Equal);
    storeFunction(L, LuaRuntime::Shared::ToString, &LuaObjects::ToString);
    storeFunction(L, LuaRuntime::Shared::Report, &LuaReport::ReportFromScript);
    storeMetatable(L, LuaRuntime::Shared::FunctionSetMeta, "function set", &LuaFunctionSet::Collect, false);
    const bool caller = LuaDelegateTable::PushCaller(L);
    // Slot 1 is the light userdata given to lua_cpcall: the address of Open's delegatesCallable.
    if (!caller) *static_cast<bool*>(lua_touserdata(L, 1)) = false;
    storeMetatable(L, LuaRuntime::Shared::DelegateMeta, "delegate", nullptr, caller);
    return 0;
}

}  // namespace

bool LuaRuntime::Open(lua_State* L) {
    bool delegatesCallable = true;
    if (lua_cpcall(L, &open, &delegatesCallable) != 0) {
        LuaReport::Error(std::string("cannot open the binding layer: ") + lua_tostring(L, -1));
        lua_pop(L, 1);
        return false;
    }
    if (!delegatesCallable) LuaReport::Error("delegates made in Lua cannot be called from Lua: their caller did not build");
    return true;
}

void LuaRuntime::Push(lua_State* L, Shared which) {
    lua_pushlightuserdata(L, keyOf(which));
    lua_rawget(L, LUA_REGISTRYINDEX);
}

void LuaRuntime::PushObjectCache(lua_State* L) {
    lua_pushlightuserdata(L, &cacheKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

bool LuaRuntime::IsDelegate(lua_State* L, int index) {
    // lua_getmetatable pushes nothing when it fails, so this return leaves the stack balanced.
    if (lua_type(L, index) != LUA_TTABLE || !lua_getmetatable(L, index)) return false;
    Push(L, Shared::DelegateMeta);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}
