#pragma once
#include <lua.hpp>

#include "core/lua/export/VQRUtilsExport.h"

// The VQRUtils functions of the effects subsystem (scene and render helpers), and the classes
// they hand out: meshes and the colour and vector lists.
class VQRUtilsRenderExport {
public:
    static constexpr const char* kName = "effects scene and render helpers";
    static void Add(LuaClass<VQRUtils>& utils);
    static void RegisterTypes(lua_State* L);
};
