/*
 * Binds the stored settings to Lua as static functions, so scripts need no object to use them.
 */
#include "core/lua/export/PlayerPrefsExport.h"

#include <string>

#include "core/lua/bind/LuaClass.h"
#include "engine/services/PlayerPrefs.h"

using engine::PlayerPrefs;

void PlayerPrefsExport::Register(lua_State* L) {
    // The getters have a default for their last argument: GetInt("level") acts as GetInt("level",
    // 0), and a script can pass its own fallback instead.
    LuaClass<PlayerPrefs>(L, "PlayerPrefs")
        .Static("GetString", &PlayerPrefs::GetString, LuaDefaults(std::string()))
        .Static("SetString", &PlayerPrefs::SetString)
        .Static("GetInt", &PlayerPrefs::GetInt, LuaDefaults(0))
        .Static("SetInt", &PlayerPrefs::SetInt)
        .Static("GetFloat", &PlayerPrefs::GetFloat, LuaDefaults(0.0f))
        .Static("SetFloat", &PlayerPrefs::SetFloat)
        .Static("HasKey", &PlayerPrefs::HasKey)
        .Static("DeleteKey", &PlayerPrefs::DeleteKey)
        .Static("DeleteAll", &PlayerPrefs::DeleteAll)
        .Static("Save", &PlayerPrefs::Save);
}
