#pragma once
#include <lua.hpp>

// The rich texts as the scripts see them: HyperlinkText and TextPro.
class RichTextExport {
public:
    static constexpr const char* kName = "rich texts";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
