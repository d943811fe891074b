#pragma once
#include <lua.hpp>

// The scripts' UrpSetting (its ten settings as variables) and the pipeline asset it returns,
// with the asset's renderer-data access.
class UrpSettingExport {
public:
    static constexpr const char* kName = "UrpSetting";
    static void Register(lua_State* L);
};
