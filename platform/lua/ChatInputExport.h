#pragma once
#include <lua.hpp>

// The widget kit's text field and the chat's, as the scripts see them.
class ChatInputExport {
public:
    static constexpr const char* kName = "ChatInput";
    static void ListComponentTypes();
    static void Register(lua_State* L);
};
