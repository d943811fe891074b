#include "resources/lua/ResManagerAssetsSync.h"

#include <map>
#include <string>

#include "core/lua/bind/LuaRef.h"
#include "core/lua/bind/LuaStackGuard.h"
#include "core/lua/bind/LuaValue.h"

namespace resmanagerexport {
namespace {

// The table is kept in the registry; the keeper, a userdata beside it, writes it back when the
// state closes (its collector runs while every table is still readable).
constexpr const char* kTableKey = "ResManager.assetsSync";
constexpr const char* kKeeperKey = "ResManager.assetsSync keeper";

// The interpreter's table, for the getter: references need no state to push.
LuaTable& shared() {
    static LuaTable table;
    return table;
}

// String keys with their truth; other entries have no place in the map.
std::map<std::string, bool> ReadTable(lua_State* L, int index) {
    std::map<std::string, bool> values;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING) {
            std::size_t length = 0;
            const char* key = lua_tolstring(L, -2, &length);
            values[std::string(key, length)] = lua_toboolean(L, -1) != 0;
        }
        lua_pop(L, 1);
    }
    return values;
}

int WriteBack(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, kTableKey);
    if (lua_istable(L, -1)) ResManager::assetsSync = ReadTable(L, lua_gettop(L));
    return 0;
}

// [-1, +0] Makes the table on top the shared one.
void Share(lua_State* L) {
    shared() = LuaTable::At(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kTableKey);
}

void InstallKeeper(lua_State* L) {
    lua_newuserdata(L, 1);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, &WriteBack);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_setfield(L, LUA_REGISTRYINDEX, kKeeperKey);
}

// A nil assignment leaves an empty table, so element access keeps working.
void Replace(const LuaTable& table) {
    const auto interpreter = table.IsAlive() ? table.Interpreter() : shared().Interpreter();
    if (!interpreter) return;
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    if (!table.PushValue(L)) lua_newtable(L);
    Share(L);
}

}  // namespace

void AddAssetsSync(lua_State* L, LuaClass<ResManager>& manager) {
    {
        LuaStackGuard guard(L);
        LuaValue<std::map<std::string, bool>>::Push(L, ResManager::assetsSync);
        Share(L);
        InstallKeeper(L);
    }
    manager.StaticProperty("assetsSync", [] { return shared(); }, [](LuaTable table) { Replace(table); });
}

}  // namespace resmanagerexport
