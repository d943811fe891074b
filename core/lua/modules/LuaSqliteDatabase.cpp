/*
 * Defines the methods scripts call on a database object. Each one checks the object in slot 1,
 * calls SQLite or a shared helper for statements, rows and hooks, and pushes the outcome. Most
 * demand an open connection and raise otherwise; close, isopen, collection and printing also
 * accept a closed one. Closing goes through CloseDatabase, and the script's callbacks are dropped
 * only after the connection is really gone.
 */
#include "core/lua/modules/LuaSqliteCallbacks.h"
#include "core/lua/modules/LuaSqliteExec.h"
#include "core/lua/modules/LuaSqliteFunctions.h"
#include "core/lua/modules/LuaSqliteHandles.h"
#include "core/lua/modules/LuaSqliteHooks.h"
#include "core/lua/modules/LuaSqliteRows.h"
#include "core/lua/modules/LuaSqliteValues.h"

namespace luasqlite {
namespace {

int Close(lua_State* L) {
    Database* db = CheckDatabase(L, 1);
    const bool wasOpen = db->handle != nullptr;
    const int rc = CloseDatabase(L, db);
    // A refused close leaves the handle set, for instance while a backup is running. The
    // connection then stays usable and must keep its callbacks, so they are forgotten only if this
    // call closed it.
    if (wasOpen && !db->handle) {
        ForgetCallbacks(L, 1);
    }
    lua_pushinteger(L, rc);
    return 1;
}

// Finalizing a statement that is still executing would free it under the SQLite call that is using
// it.
bool IsIdle(const Statement* st) { return st->running == 0; }

// The query functions keep no statement open, so every statement left is one the script
// prepared; with temponly nothing is finalized. A statement calling back into Lua now stays.
int CloseVm(lua_State* L) {
    Database* db = CheckOpenDatabase(L, 1);
    // A missing argument counts as false, so a plain close_vm() finalizes the idle statements.
    if (!lua_toboolean(L, 2)) {
        FinalizeStatements(L, db, IsIdle);
    }
    return 0;
}

int DbFilename(lua_State* L) {
    Database* db = CheckOpenDatabase(L, 1);
    // The argument is a schema name such as "main"; SQLite returns null for one that is not
    // attached, and the script gets nil.
    const char* name = sqlite3_db_filename(db->handle, luaL_checkstring(L, 2));
    if (name) {
        lua_pushstring(L, name);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int IsOpen(lua_State* L) {
    lua_pushboolean(L, CheckDatabase(L, 1)->handle != nullptr);
    return 1;
}

int Prepare(lua_State* L) {
    Database* db = nullptr;
    Statement* st = nullptr;
    const char* message = nullptr;
    // On success the statement object is on top of the stack and becomes the single result. On
    // failure the message is copied into a Lua string before control returns to the script.
    const int rc = PrepareArgument(L, &db, &st, &message);
    if (rc == SQLITE_OK) {
        return 1;
    }
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    lua_pushstring(L, message);
    return 3;
}

int Rows(lua_State* L) {
    // The three row methods differ only in the RowShape they pass, so a change to the iteration
    // belongs in DatabaseRows.
    return DatabaseRows(L, RowShape::Array);
}

int NamedRows(lua_State* L) {
    return DatabaseRows(L, RowShape::Named);
}

int UnpackedRows(lua_State* L) {
    return DatabaseRows(L, RowShape::Unpacked);
}

int ErrorCode(lua_State* L) {
    // The code belongs to the connection's most recent SQLite call, so a script should read it
    // before using the database again.
    lua_pushinteger(L, sqlite3_errcode(CheckOpenDatabase(L, 1)->handle));
    return 1;
}

int ErrorMessage(lua_State* L) {
    lua_pushstring(L, sqlite3_errmsg(CheckOpenDatabase(L, 1)->handle));
    return 1;
}

int Changes(lua_State* L) {
    // Counts the rows of the latest INSERT, UPDATE or DELETE alone, while total_changes adds up
    // since the connection opened.
    lua_pushinteger(L, sqlite3_changes(CheckOpenDatabase(L, 1)->handle));
    return 1;
}

int TotalChanges(lua_State* L) {
    lua_pushinteger(L, sqlite3_total_changes(CheckOpenDatabase(L, 1)->handle));
    return 1;
}

int LastInsertRowid(lua_State* L) {
    // Rowids have 64 bits and lua_Integer can be narrower, hence PushInteger in place of
    // lua_pushinteger.
    PushInteger(L, sqlite3_last_insert_rowid(CheckOpenDatabase(L, 1)->handle));
    return 1;
}

int BusyTimeout(lua_State* L) {
    Database* db = CheckOpenDatabase(L, 1);
    const int ms = luaL_checkint(L, 2);
    // SQLite holds one busy handler per connection, so this replaces a handler set earlier through
    // busy_handler. Zero or a negative time removes it.
    lua_pushinteger(L, sqlite3_busy_timeout(db->handle, ms));
    return 1;
}

int Interrupt(lua_State* L) {
    // Running statements stop at their next check with SQLITE_INTERRUPT. With none running the
    // call has no effect, so it is mainly of use from a callback.
    sqlite3_interrupt(CheckOpenDatabase(L, 1)->handle);
    return 0;
}

int Collect(lua_State* L) {
    // The object may have been closed already, so the check does not ask for an open connection.
    ReleaseDatabase(CheckDatabase(L, 1));
    return 0;
}

int ToString(lua_State* L) {
    const Database* db = CheckDatabase(L, 1);
    return PushDescription(L, "database", db, db->handle != nullptr);
}

// Some functions appear under two names, such as exec and execute, so changing one changes both.
const luaL_Reg kMethods[] = {
    {"close", Close},
    {"close_vm", CloseVm},
    {"isopen", IsOpen},
    {"db_filename", DbFilename},
    {"exec", DatabaseExec},
    {"execute", DatabaseExec},
    {"prepare", Prepare},
    {"rows", Rows},
    {"nrows", NamedRows},
    {"urows", UnpackedRows},
    {"errcode", ErrorCode},
    {"error_code", ErrorCode},
    {"errmsg", ErrorMessage},
    {"error_message", ErrorMessage},
    {"changes", Changes},
    {"total_changes", TotalChanges},
    {"last_insert_rowid", LastInsertRowid},
    {"busy_timeout", BusyTimeout},
    {"interrupt", Interrupt},
    {"create_function", CreateFunction},
    {"create_aggregate", CreateAggregate},
    {"create_collation", CreateCollation},
    {"update_hook", UpdateHook},
    {"commit_hook", CommitHook},
    {"rollback_hook", RollbackHook},
    {"trace", Trace},
    {"progress_handler", ProgressHandler},
    {"busy_handler", BusyHandler},
    {nullptr, nullptr},
};

}  // namespace

void RegisterDatabaseType(lua_State* L) { RegisterObjectType(L, kDatabaseType, kMethods, Collect, ToString); }

}  // namespace luasqlite
