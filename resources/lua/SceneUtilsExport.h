#pragma once
#include <lua.hpp>

// The scripts' SceneUtils table, the LoadSceneMode enum, the engine's asynchronous operation
// and the 2D colliders the overlap queries give.
class SceneUtilsExport {
public:
    static constexpr const char* kName = "SceneUtils";
    static void Register(lua_State* L);
};
