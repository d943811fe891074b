#pragma once
#include <lua.hpp>

// The scripts' CaptureUtils table: CaptureJPG and CapturePNG.
class CaptureUtilsExport {
public:
    static constexpr const char* kName = "CaptureUtils";
    static void Register(lua_State* L);
};
