/*
 * Turns failures into a ScriptError, with message and stack trace apart, and delivers it to
 * VQRReporter. MessageHandler joins both into one string while the failing stack still exists, and
 * Caught later has Split take that string apart. The Error functions fill the two parts directly.
 */
#include "core/lua/bind/LuaReport.h"

#include <exception>

namespace {

constexpr std::string_view kTraceHeader = "stack traceback:";
constexpr std::string_view kTraceStart = "\nstack traceback:";

// Reporting is the last thing a failed call does: it must not fail in turn.
void deliver(ScriptError error) {
    try {
        VQRReporter::ERROR(error);
    } catch (...) {
    }
}

std::string stringAt(lua_State* L, int index) {
    // Taking the length from Lua keeps text with embedded zeros whole; a value that is neither
    // string nor number gives an empty string.
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return text != nullptr ? std::string(text, length) : std::string();
}

}  // namespace

std::string LuaReport::Traceback(lua_State* L, int level) {
    luaL_traceback(L, L, nullptr, level);
    std::string trace = stringAt(L, -1);
    lua_pop(L, 1);
    return trace;
}

void LuaReport::Error(lua_State* L, std::string_view message) {
    // Level 1 is the function that called the running C function, so the message starts with the
    // script's position, or with nothing when no line is known.
    luaL_where(L, 1);
    std::string located = stringAt(L, -1);
    lua_pop(L, 1);
    located.append(message);
    deliver({std::move(located), Traceback(L, 1)});
}

void LuaReport::Error(std::string_view message, std::string stackTrace) {
    deliver({std::string(message), std::move(stackTrace)});
}

void LuaReport::Caught(std::string_view handledText) { deliver(Split(handledText)); }

int LuaReport::MessageHandler(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    if (message == nullptr) {
        // A table or nil thrown as an error has no text, so its type is named instead. The pushed
        // string stays on the stack, which keeps `message` valid for the traceback.
        lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        message = lua_tostring(L, -1);
    }
    luaL_traceback(L, L, message, 1);
    return 1;
}

ScriptError LuaReport::Split(std::string_view handledText) {
    // The handler appends the trace last; an earlier one belongs to the message (a nested failure).
    if (handledText.starts_with(kTraceHeader)) return {{}, std::string(handledText)};
    const size_t start = handledText.rfind(kTraceStart);
    if (start == std::string_view::npos) return {std::string(handledText), {}};
    // For "a\nstack traceback:\n..." `start` is 1: the message is "a", and the + 1 skips the
    // newline so the trace begins at its header.
    return {std::string(handledText.substr(0, start)), std::string(handledText.substr(start + 1))};
}

int LuaReport::ReportFromScript(lua_State* L) {
    try {
        // Copying the text can throw; a standard exception ends here instead of unwinding through
        // the interpreter's frames.
        Caught(stringAt(L, 1));
    } catch (const std::exception&) {
    }
    return 0;
}
