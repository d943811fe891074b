#pragma once
#include <lua.hpp>

// The baked soldier crowds: the clip, wrap and team enums, the cache (SheetAnimInfo, with its
// baked clips as SheetAnimInfo.AnimInfo) and the soldier component (SheetAnimMesh, with its
// delegate type SheetAnimMesh.AnimNotify).
class SheetAnimExport {
public:
    static constexpr const char* kName = "SheetAnim";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
