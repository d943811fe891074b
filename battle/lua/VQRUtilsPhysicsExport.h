#pragma once
#include "core/lua/export/VQRUtilsExport.h"

// The VQRUtils functions that set a rigid body's movement constraints.
class VQRUtilsPhysicsExport {
public:
    static constexpr const char* kName = "battle rigid bodies";
    static void Add(LuaClass<VQRUtils>& utils);
};
