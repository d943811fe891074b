/*
 * Wraps SQLite's online backup in a Lua object. BackupInit creates the object and raises the
 * backups counter of both databases; step then copies pages until the script calls finish or the
 * object is collected. Both of those endings go through Finish, which releases the SQLite handle
 * and lowers the counters exactly once.
 */
#include "core/lua/modules/LuaSqliteBackup.h"

#include <new>

#include "core/lua/modules/LuaSqliteHandles.h"

namespace luasqlite {
namespace {

constexpr const char* kBackupType = "lsqlite3.backup";

// The database pointers are borrowed: the Lua environment table set in BackupInit keeps their
// objects alive. A null handle marks a finished backup.
struct Backup {
    sqlite3_backup* handle;
    Database* target;
    Database* source;
};

Backup* CheckBackup(lua_State* L) { return static_cast<Backup*>(luaL_checkudata(L, 1, kBackupType)); }

// luaL_error does not return, so callers can use the handle without testing it again.
Backup* CheckRunningBackup(lua_State* L) {
    Backup* backup = CheckBackup(L);
    if (!backup->handle) {
        luaL_error(L, "attempt to use finished backup");
    }
    return backup;
}

// Clearing the handle makes a second call harmless. Without that, finish followed by collection
// would free the handle twice and lower the counters twice. With two backups reading one source,
// its counter goes from 2 to 1 here, so the source still counts as in use.
int Finish(Backup* backup) {
    if (!backup->handle) {
        return SQLITE_OK;
    }
    const int rc = sqlite3_backup_finish(backup->handle);
    backup->handle = nullptr;
    --backup->target->backups;
    --backup->source->backups;
    return rc;
}

int Step(lua_State* L) {
    Backup* backup = CheckRunningBackup(L);
    // Without an argument the page count is -1, which tells SQLite to copy all remaining pages in
    // one step.
    const int pages = static_cast<int>(luaL_optinteger(L, 2, -1));
    // A locked source asks its busy handler; so may the target.
    const SqlCall target(L, backup->target);
    const SqlCall source(L, backup->source);
    lua_pushinteger(L, sqlite3_backup_step(backup->handle, pages));
    return 1;
}

int Remaining(lua_State* L) {
    // SQLite updates this figure and the page count only during a step, so they describe the state
    // after the latest one.
    lua_pushinteger(L, sqlite3_backup_remaining(CheckRunningBackup(L)->handle));
    return 1;
}

int PageCount(lua_State* L) {
    lua_pushinteger(L, sqlite3_backup_pagecount(CheckRunningBackup(L)->handle));
    return 1;
}

int FinishMethod(lua_State* L) {
    // A finished backup is accepted here and gives SQLITE_OK, unlike in step, which raises.
    lua_pushinteger(L, Finish(CheckBackup(L)));
    return 1;
}

// Both databases are still readable here: the backup's environment kept them alive, so at worst
// they are being collected in the same cycle, and a closed connection waits for its backups.
int Collect(lua_State* L) {
    Finish(CheckBackup(L));
    return 0;
}

int ToString(lua_State* L) {
    const Backup* backup = CheckBackup(L);
    return PushDescription(L, "backup", backup, backup->handle != nullptr);
}

const luaL_Reg kMethods[] = {
    {"step", Step},
    {"remaining", Remaining},
    {"pagecount", PageCount},
    {"finish", FinishMethod},
    {nullptr, nullptr},
};

}  // namespace

int BackupInit(lua_State* L) {
    Database* target = CheckOpenDatabase(L, 1);
    const char* targetName = luaL_checkstring(L, 2);
    Database* source = CheckOpenDatabase(L, 3);
    const char* sourceName = luaL_checkstring(L, 4);
    sqlite3_backup* handle = sqlite3_backup_init(target->handle, targetName, source->handle, sourceName);
    // SQLite records a failed start on the target connection, even when the source caused it.
    if (!handle) {
        lua_pushnil(L);
        lua_pushinteger(L, sqlite3_errcode(target->handle));
        lua_pushstring(L, sqlite3_errmsg(target->handle));
        return 3;
    }
    new (lua_newuserdata(L, sizeof(Backup))) Backup{handle, target, source};
    ++target->backups;
    ++source->backups;
    // The metatable is set before the next allocation, so if that one raises, the collector can
    // still finish the backup.
    luaL_getmetatable(L, kBackupType);
    lua_setmetatable(L, -2);
    // The environment table holds strong references to the two database objects, at 1 the target
    // and at 2 the source.
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, 1);
    lua_rawseti(L, -2, 1);
    lua_pushvalue(L, 3);
    lua_rawseti(L, -2, 2);
    lua_setfenv(L, -2);
    return 1;
}

void RegisterBackupType(lua_State* L) { RegisterObjectType(L, kBackupType, kMethods, Collect, ToString); }

}  // namespace luasqlite
