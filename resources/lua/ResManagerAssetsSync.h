#pragma once
#include <lua.hpp>

#include "core/lua/bind/LuaClass.h"
#include "resources/ResManager.h"

// ResManager.assetsSync as the scripts share it: one plain Lua table per interpreter, so an
// element write stays and pairs sees every entry. The table starts from ResManager::assetsSync
// and is written back to it when the interpreter closes, so the values outlive soft restarts.
namespace resmanagerexport {

void AddAssetsSync(lua_State* L, LuaClass<ResManager>& manager);

}  // namespace resmanagerexport
