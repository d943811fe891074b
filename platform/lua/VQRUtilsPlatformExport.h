#pragma once
#include "core/lua/export/VQRUtilsExport.h"

// The VQRUtils functions of the platform subsystem: device queries, login-stage events and the
// URI-data escape.
class VQRUtilsPlatformExport {
public:
    static constexpr const char* kName = "platform device";
    static void Add(LuaClass<VQRUtils>& utils);
};
