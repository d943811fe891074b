#pragma once
#include <lua.hpp>

// The row and column groups with gaps per child, and the flowing group, as the scripts see them.
class LayoutGroupProExport {
public:
    static constexpr const char* kName = "HorizontalOrVerticalLayoutGroupPro";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
