#include "core/lua/modules/LuaSqlite.h"

#include <cstring>

#include "core/lua/modules/LuaSqliteBackup.h"
#include "core/lua/modules/LuaSqliteConstants.h"
#include "core/lua/modules/LuaSqliteContext.h"
#include "core/lua/modules/LuaSqliteHandles.h"

namespace luasqlite {
namespace {

// The version of the module's Lua interface, which scripts may check.
constexpr const char* kInterfaceVersion = "0.9.5";

constexpr int kDefaultFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

// [-0, +1 or +3] The new database, or nil, the result code and SQLite's message.
int OpenNamed(lua_State* L, const char* filename, int flags) {
    Database* db = PushDatabase(L);
    const int rc = sqlite3_open_v2(filename, &db->handle, flags, nullptr);
    if (rc == SQLITE_OK) {
        return 1;
    }
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    lua_pushstring(L, db->handle ? sqlite3_errmsg(db->handle) : sqlite3_errstr(rc));
    ReleaseDatabase(db);
    return 3;
}

// A name cut at a zero byte would open some other file.
int Open(lua_State* L) {
    std::size_t length = 0;
    const char* filename = luaL_checklstring(L, 1, &length);
    const lua_Integer flags = luaL_optinteger(L, 2, kDefaultFlags);
    luaL_argcheck(L, flags >= 0 && flags <= 0x7fffffff, 2, "open flags out of range");
    if (std::strlen(filename) != length) {
        lua_pushnil(L);
        lua_pushinteger(L, SQLITE_CANTOPEN);
        lua_pushliteral(L, "file name holds a zero byte");
        return 3;
    }
    return OpenNamed(L, filename, static_cast<int>(flags));
}

int OpenMemory(lua_State* L) {
    return OpenNamed(L, ":memory:", kDefaultFlags);
}

int Version(lua_State* L) {
    lua_pushstring(L, sqlite3_libversion());
    return 1;
}

int InterfaceVersion(lua_State* L) {
    lua_pushstring(L, kInterfaceVersion);
    return 1;
}

int Complete(lua_State* L) {
    lua_pushboolean(L, sqlite3_complete(luaL_checkstring(L, 1)) != 0);
    return 1;
}

void PushTempDirectory(lua_State* L) {
    if (sqlite3_temp_directory) {
        lua_pushstring(L, sqlite3_temp_directory);
    } else {
        lua_pushnil(L);
    }
}

// temp_directory() reads the folder for SQLite's temporary files; temp_directory(dir or nil)
// sets it and returns the old one. The setting is process-wide, and only this thread uses SQLite.
int TempDirectory(lua_State* L) {
    PushTempDirectory(L);
    if (lua_gettop(L) == 1) {
        return 1;
    }
    const char* folder = luaL_optstring(L, 1, nullptr);
    char* copy = nullptr;
    if (folder) {
        copy = sqlite3_mprintf("%s", folder);
        if (!copy) {
            return luaL_error(L, "out of memory setting the temporary folder");
        }
    }
    sqlite3_free(sqlite3_temp_directory);
    sqlite3_temp_directory = copy;
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"open", Open},
    {"open_memory", OpenMemory},
    {"version", Version},
    {"lversion", InterfaceVersion},
    {"complete", Complete},
    {"temp_directory", TempDirectory},
    {"backup_init", BackupInit},
    {nullptr, nullptr},
};

}  // namespace
}  // namespace luasqlite

extern "C" int luaopen_lsqlite3(lua_State* L) {
    using namespace luasqlite;
    RegisterDatabaseType(L);
    RegisterStatementType(L);
    RegisterContextType(L);
    RegisterBackupType(L);
    lua_newtable(L);
    luaL_register(L, nullptr, kFunctions);
    SetConstants(L);
    return 1;
}
