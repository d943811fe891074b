#include "core/lua/export/PlayerPrefsExport.h"

#include <optional>
#include <string>

#include "core/lua/bind/LuaClass.h"
#include "engine/services/PlayerPrefs.h"

using engine::PlayerPrefs;

void PlayerPrefsExport::Register(lua_State* L) {
    LuaClass<PlayerPrefs>(L, "PlayerPrefs")
        .Static("GetString",
                [](const std::string& key, std::optional<std::string> fallback) {
                    return PlayerPrefs::GetString(key, fallback.value_or(""));
                })
        .Static("SetString", &PlayerPrefs::SetString)
        .Static("GetInt",
                [](const std::string& key, std::optional<int> fallback) { return PlayerPrefs::GetInt(key, fallback.value_or(0)); })
        .Static("SetInt", &PlayerPrefs::SetInt)
        .Static("GetFloat",
                [](const std::string& key, std::optional<float> fallback) {
                    return PlayerPrefs::GetFloat(key, fallback.value_or(0));
                })
        .Static("SetFloat", &PlayerPrefs::SetFloat)
        .Static("HasKey", &PlayerPrefs::HasKey)
        .Static("DeleteKey", &PlayerPrefs::DeleteKey)
        .Static("DeleteAll", &PlayerPrefs::DeleteAll)
        .Static("Save", &PlayerPrefs::Save);
}
