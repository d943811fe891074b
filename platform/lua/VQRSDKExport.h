#pragma once
#include <lua.hpp>

// VQRSDK as the scripts see it: every operation but the framework's own (the diagnosis calls
// with an operation code, hiding the keyboard), the reply callback, the registry and the chat
// texture.
class VQRSDKExport {
public:
    static constexpr const char* kName = "VQRSDK";
    static void Register(lua_State* L);
};
