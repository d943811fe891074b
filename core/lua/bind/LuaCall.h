#pragma once
#include <string>
#include <string_view>

#include <lua.hpp>

// Protected calls and chunk loading; a failure is reported as a script error and the call
// returns normally.
class LuaCall {
public:
    // Stack: (f, args...) -> (results...) on success, () on failure.
    static bool Protected(lua_State* L, int nargs, int nresults);
    // The same without reporting: on failure the handler's text is stored in `failure`.
    static bool Quiet(lua_State* L, int nargs, int nresults, std::string* failure = nullptr);
    // Stack: () -> (handler): the message handler of protected calls, made once per interpreter.
    static void PushMessageHandler(lua_State* L);
    // Protected with the message handler already at stack index `handler`, below the function.
    // Stack: (f, args...) -> (results...) on success, () on failure (reported).
    static bool ProtectedWith(lua_State* L, int handler, int nargs, int nresults);
    // Stack: () -> (chunk) on success, () on failure (reported).
    static bool Load(lua_State* L, std::string_view bytes, const std::string& chunkName);
    // Stack: () -> (value): raw access, so a guard metatable on the globals cannot raise here.
    static void PushGlobal(lua_State* L, const char* name);
    // Stack: (value) -> ().
    static void SetGlobal(lua_State* L, const char* name);
    // Loads and runs a chunk with no results.
    static bool Run(lua_State* L, std::string_view bytes, const std::string& chunkName);
};
