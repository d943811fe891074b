#pragma once
#include <lua.hpp>

// The application components as the scripts see them: VQRApp (restart flag, frame-rate label,
// click delegate, frame rate), FPSCounter and their base DontDestroyOnLoad.
class VQRAppExport {
public:
    static constexpr const char* kName = "VQRApp";
    static void Register(lua_State* L);
};
