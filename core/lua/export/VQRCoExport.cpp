#include "core/lua/export/VQRCoExport.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/VQRCo.h"
#include "core/lua/bind/LuaClass.h"
#include "core/lua/bind/LuaRef.h"

namespace {

// A wait's name: a string or nil, but never left out, so a call missing it is reported.
struct WaitName {
    std::string text;
};

}  // namespace

template <>
struct LuaValue<WaitName> {
    static std::string Name() { return "string|nil"; }
    static bool Is(lua_State* L, int index) { return lua_isnil(L, index) || LuaValue<std::string>::Is(L, index); }
    static std::optional<WaitName> Check(lua_State* L, int index) {
        if (lua_isnil(L, index)) return WaitName{};
        std::optional<std::string> text = LuaValue<std::string>::Check(L, index);
        if (!text) return std::nullopt;
        return WaitName{std::move(*text)};
    }
    static void Push(lua_State* L, const WaitName& name) { LuaValue<std::string>::Push(L, name.text); }
};

namespace {

// The function is called once, with no arguments, if its reference is still alive (a function
// of a disposed interpreter is skipped), and its reference is released after the call.
VQRCo::Action scriptAction(LuaFunction function) {
    if (!function.IsAlive()) return {};
    return [function = std::move(function)]() mutable {
        if (!function.IsAlive()) return;
        function.Call();
        function.Dispose();
    };
}

}  // namespace

void VQRCoExport::Register(lua_State* L) {
    LuaClass<VQRCo>(L, "VQRCo")
        .Static("WaitForTime",
                [](float seconds, LuaFunction function, const WaitName& name) {
                    VQRCo::WaitForTime(seconds, scriptAction(std::move(function)), name.text);
                })
        .Static("WaitForFrame",
                [](int frames, LuaFunction function, const WaitName& name) {
                    VQRCo::WaitForFrame(frames, scriptAction(std::move(function)), name.text);
                })
        .Static("WaitForEndOfFrame",
                [](LuaFunction function, const WaitName& name) {
                    VQRCo::WaitForEndOfFrame(scriptAction(std::move(function)), name.text);
                })
        .Static("WaitForFixedUpdate",
                [](std::function<void()> action, const WaitName& name) {
                    VQRCo::WaitForFixedUpdate(std::move(action), name.text);
                })
        .Static("StopWait", [](std::optional<std::string> name) { VQRCo::StopWait(name.value_or("")); })
        .Static("IsWaitCoroutine",
                [](std::optional<std::string> name) { return name && VQRCo::IsWaitCoroutine(*name); });
}
