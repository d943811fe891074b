#pragma once
#include <lua.hpp>

// The button effects: ButtonEffectCtrl's click and end calls and ButtonEffectAdjust's refit.
class ButtonEffectsExport {
public:
    static constexpr const char* kName = "button effects";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
