#pragma once
#include <lua.hpp>

// FontInit and its font data as the scripts see them.
class FontInitExport {
public:
    static constexpr const char* kName = "FontInit";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
