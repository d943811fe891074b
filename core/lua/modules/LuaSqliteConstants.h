#pragma once
#include <lua.hpp>

namespace luasqlite {

// [-0, +0] The result codes, the column type codes, the action codes of the update hook and
// the authorizer, and the open flags, as fields of the module table on top.
void SetConstants(lua_State* L);

}  // namespace luasqlite
