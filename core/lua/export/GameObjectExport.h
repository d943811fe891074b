#pragma once
#include <lua.hpp>

// GameObject as the scripts see it, with the scene-graph helpers of GameObjectExt.
class GameObjectExport {
public:
    static constexpr const char* kName = "GameObject";
    static void Register(lua_State* L);
};
