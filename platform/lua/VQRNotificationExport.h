#pragma once
#include <lua.hpp>

// VQRNotification as the scripts see it: the instance and the pause callback.
class VQRNotificationExport {
public:
    static constexpr const char* kName = "VQRNotification";
    static void Register(lua_State* L);
};
