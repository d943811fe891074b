#pragma once
#include "core/lua/export/VQRUtilsExport.h"

// The VQRUtils functions of the application core: the language and configuration accessors and
// Str2Byte.
class VQRUtilsLangExport {
public:
    static constexpr const char* kName = "core language";
    static void Add(LuaClass<VQRUtils>& utils);
};
