#pragma once
#include <lua.hpp>

// The framework screens as the scripts see them: the screen base, the loading screen with its
// bar and animations, and the dialogs.
class ScreensExport {
public:
    static constexpr const char* kName = "UIBase";
    static void ListComponentTypes();
    static void Register(lua_State* L);
};
