#pragma once
#include <lua.hpp>

// The HTML text components: NGUIHTML, NGUIDemo and NGUILinkText.
class HtmlExport {
public:
    static constexpr const char* kName = "html text";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
