#pragma once
#include <string>
#include <string_view>

#include <lua.hpp>

#include "core/VQRReporter.h"

// Turns failures inside the binding layer into script errors for VQRReporter: the message and
// the script stack trace ("stack traceback:\n..."). Nothing here raises a Lua error.
class LuaReport {
public:
    // The stack trace of the running script code, from `level` up.
    static std::string Traceback(lua_State* L, int level = 1);

    // A failure at the current point of the script: the calling line's location prefixes the message.
    static void Error(lua_State* L, std::string_view message);
    // A failure without a script location (the interpreter is not running script code).
    static void Error(std::string_view message, std::string stackTrace = {});
    // A failure caught by a protected call: the text the message handler left (message, then trace).
    static void Caught(std::string_view handledText);

    // Message handler for protected calls: the error text followed by the stack trace. Stack: (err) -> (text).
    static int MessageHandler(lua_State* L);
    // Splits a handler's text into the message and the "stack traceback:" part.
    static ScriptError Split(std::string_view handledText);
    // Global "report" for scripts and the base script: reports a handler text as a script error.
    static int ReportFromScript(lua_State* L);
};
