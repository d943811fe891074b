#pragma once
#include <lua.hpp>

// The inline pictures as the scripts see them: TextQuad with its quad records, and TextImage.
class TextQuadExport {
public:
    static constexpr const char* kName = "text quads";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
