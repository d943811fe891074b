#pragma once
#include "core/lua/export/VQRUtilsExport.h"

// The VQRUtils functions of the resource subsystem: the version comparison and the digests.
class VQRUtilsResourcesExport {
public:
    static constexpr const char* kName = "resources digests";
    static void Add(LuaClass<VQRUtils>& utils);
};
