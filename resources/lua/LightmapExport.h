#pragma once
#include <lua.hpp>

// The scripts' LightmapBehaviour, EditorLightmapBehavior, SceneData and SceneInfo classes.
class LightmapExport {
public:
    static constexpr const char* kName = "LightmapBehaviour";
    static void Register(lua_State* L);
    // Lets scripts find and add the components by name.
    static void ListComponentTypes();
};
