#pragma once
#include <lua.hpp>

// SocketConnection as the scripts see it.
class SocketConnectionExport {
public:
    static constexpr const char* kName = "SocketConnection";
    static void Register(lua_State* L);
};
