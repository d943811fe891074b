#pragma once
#include "core/lua/export/VQRUtilsExport.h"

// The VQRUtils functions of the battle subsystem: the cameras' interpolation and ground tracing.
class VQRUtilsBattleExport {
public:
    static constexpr const char* kName = "battle camera math";
    static void Add(LuaClass<VQRUtils>& utils);
};
