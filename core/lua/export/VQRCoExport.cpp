/*
 * Binds the named waits of VQRCo to Lua as static functions. For the time, frame and end-of-frame
 * waits, scriptAction wraps the script's function in an action that VQRCo runs later.
 */
#include "core/lua/export/VQRCoExport.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/VQRCo.h"
#include "core/lua/bind/LuaClass.h"
#include "core/lua/bind/LuaRef.h"

namespace {

// The function is called once, with no arguments, if its reference is still alive (a function
// of a disposed interpreter is skipped), and its reference is released after the call.
VQRCo::Action scriptAction(LuaFunction function) {
    // A function that is already dead gives an empty action, yet the wait itself is still
    // requested.
    if (!function.IsAlive()) return {};
    return [function = std::move(function)]() mutable {
        // The check is repeated because the interpreter can be closed between the start of the
        // wait and its end.
        if (!function.IsAlive()) return;
        function.Call();
        function.Dispose();
    };
}

}  // namespace

void VQRCoExport::Register(lua_State* L) {
    // IsWaitCoroutine takes an optional name: with nil it answers false without asking VQRCo.
    LuaClass<VQRCo>(L, "VQRCo")
        .Static("WaitForTime",
                [](float seconds, LuaFunction function, const std::string& name) {
                    VQRCo::WaitForTime(seconds, scriptAction(std::move(function)), name);
                })
        .Static("WaitForFrame",
                [](int frames, LuaFunction function, const std::string& name) {
                    VQRCo::WaitForFrame(frames, scriptAction(std::move(function)), name);
                })
        .Static("WaitForEndOfFrame",
                [](LuaFunction function, const std::string& name) {
                    VQRCo::WaitForEndOfFrame(scriptAction(std::move(function)), name);
                })
        .Static("WaitForFixedUpdate",
                [](std::function<void()> action, const std::string& name) {
                    VQRCo::WaitForFixedUpdate(std::move(action), name);
                })
        .Static("StopWait", &VQRCo::StopWait, LuaDefaults(std::string()))
        .Static("IsWaitCoroutine",
                [](std::optional<std::string> name) { return name && VQRCo::IsWaitCoroutine(*name); });
}
