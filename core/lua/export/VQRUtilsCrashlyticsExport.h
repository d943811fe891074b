#pragma once
#include "core/lua/export/VQRUtilsExport.h"

// The VQRUtils pass-through calls to the crash-reporting service, inert until it is ready, and
// its ready flag (read-only: only the service's start sets it).
class VQRUtilsCrashlyticsExport {
public:
    static constexpr const char* kName = "core crash reports";
    static void Add(LuaClass<VQRUtils>& utils);
};
