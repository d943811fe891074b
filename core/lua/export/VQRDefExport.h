#pragma once
#include <lua.hpp>

// VQRDef as the scripts see it: the platform and language functions, the path properties and the
// constants, except the build-layout folders, which mean nothing on a device.
class VQRDefExport {
public:
    static constexpr const char* kName = "VQRDef";
    static void Register(lua_State* L);
};
