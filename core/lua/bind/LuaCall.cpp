/*
 * Wraps Lua's load and call functions so that an error comes back as false, with the function, its
 * arguments and the message gone from the stack. Protected is Quiet plus a report, and Run is Load
 * followed by Protected. ProtectedWith leaves the handler to its caller, who can push it once for
 * several calls.
 */
#include "core/lua/bind/LuaCall.h"

#include "core/lua/bind/LuaRegistryValue.h"
#include "core/lua/bind/LuaReport.h"

namespace {

// Only its address matters, as a unique registry key.
char messageHandlerKey;

std::string topText(lua_State* L) {
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    return text != nullptr ? std::string(text, length) : std::string("(error object is not a string)");
}

}  // namespace

// Kept in the registry: a C function pushed afresh is a new closure, garbage at every call.
void LuaCall::PushMessageHandler(lua_State* L) {
    PushRegistryValue(L, &messageHandlerKey, [](lua_State* L) {
        lua_pushcfunction(L, &LuaReport::MessageHandler);
        return true;
    });
}

bool LuaCall::ProtectedWith(lua_State* L, int handler, int nargs, int nresults) {
    // The index of the function: with 5 values on the stack and 2 arguments, it is 3.
    const int base = lua_gettop(L) - nargs;
    if (lua_pcall(L, nargs, nresults, handler) == 0) return true;
    const std::string failure = topText(L);
    lua_settop(L, base - 1);
    LuaReport::Caught(failure);
    return false;
}

bool LuaCall::Quiet(lua_State* L, int nargs, int nresults, std::string* failure) {
    const int base = lua_gettop(L) - nargs;
    PushMessageHandler(L);
    // The handler takes the function's place at base and moves the function and arguments up by
    // one, so success must remove it from beneath the results.
    lua_insert(L, base);
    if (lua_pcall(L, nargs, nresults, base) != 0) {
        // The text is copied before lua_settop drops the Lua string that owns it.
        if (failure != nullptr) *failure = topText(L);
        lua_settop(L, base - 1);
        return false;
    }
    lua_remove(L, base);
    return true;
}

bool LuaCall::Protected(lua_State* L, int nargs, int nresults) {
    std::string failure;
    if (Quiet(L, nargs, nresults, &failure)) return true;
    LuaReport::Caught(failure);
    return false;
}

bool LuaCall::Load(lua_State* L, std::string_view bytes, const std::string& chunkName) {
    if (luaL_loadbuffer(L, bytes.data(), bytes.size(), chunkName.c_str()) == 0) return true;
    const std::string failure = topText(L);
    lua_pop(L, 1);
    LuaReport::Error(failure, LuaReport::Traceback(L, 1));
    return false;
}

bool LuaCall::Run(lua_State* L, std::string_view bytes, const std::string& chunkName) {
    return Load(L, bytes, chunkName) && Protected(L, 0, 0);
}

void LuaCall::PushGlobal(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
}

void LuaCall::SetGlobal(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    // Puts the name below the value, the order lua_rawset expects; it then pops both.
    lua_insert(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
}
