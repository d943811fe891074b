#pragma once
#include <lua.hpp>

// The sprite animation players: the scene flipbook with its clips and the canvas flipbook.
class SpriteAnimationExport {
public:
    static constexpr const char* kName = "sprite animation players";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
