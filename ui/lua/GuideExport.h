#pragma once
#include <lua.hpp>

// The tutorial overlay of both kits: GuideMask with its MaskInfo record, GuideHit and GuideImage.
class GuideExport {
public:
    static constexpr const char* kName = "GuideMask";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
