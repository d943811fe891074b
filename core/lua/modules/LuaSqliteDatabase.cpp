#include "core/lua/modules/LuaSqliteExec.h"
#include "core/lua/modules/LuaSqliteHandles.h"
#include "core/lua/modules/LuaSqliteRows.h"

namespace luasqlite {
namespace {

int Close(lua_State* L) {
    lua_pushinteger(L, CloseDatabase(CheckDatabase(L, 1)));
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
    return DatabaseRows(L, RowShape::Array);
}

int NamedRows(lua_State* L) {
    return DatabaseRows(L, RowShape::Named);
}

int UnpackedRows(lua_State* L) {
    return DatabaseRows(L, RowShape::Unpacked);
}

int ErrorCode(lua_State* L) {
    lua_pushinteger(L, sqlite3_errcode(CheckOpenDatabase(L, 1)->handle));
    return 1;
}

int ErrorMessage(lua_State* L) {
    lua_pushstring(L, sqlite3_errmsg(CheckOpenDatabase(L, 1)->handle));
    return 1;
}

int Changes(lua_State* L) {
    lua_pushinteger(L, sqlite3_changes(CheckOpenDatabase(L, 1)->handle));
    return 1;
}

int TotalChanges(lua_State* L) {
    lua_pushinteger(L, sqlite3_total_changes(CheckOpenDatabase(L, 1)->handle));
    return 1;
}

int LastInsertRowid(lua_State* L) {
    const sqlite3_int64 rowid = sqlite3_last_insert_rowid(CheckOpenDatabase(L, 1)->handle);
    lua_pushnumber(L, static_cast<lua_Number>(rowid));
    return 1;
}

int BusyTimeout(lua_State* L) {
    Database* db = CheckOpenDatabase(L, 1);
    const int ms = luaL_checkint(L, 2);
    lua_pushinteger(L, sqlite3_busy_timeout(db->handle, ms));
    return 1;
}

int Interrupt(lua_State* L) {
    sqlite3_interrupt(CheckOpenDatabase(L, 1)->handle);
    return 0;
}

int Collect(lua_State* L) {
    ReleaseDatabase(CheckDatabase(L, 1));
    return 0;
}

int ToString(lua_State* L) {
    const Database* db = CheckDatabase(L, 1);
    return PushDescription(L, "database", db, db->handle != nullptr);
}

const luaL_Reg kMethods[] = {
    {"close", Close},
    {"isopen", IsOpen},
    {"exec", DatabaseExec},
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
    {nullptr, nullptr},
};

}  // namespace

void RegisterDatabaseType(lua_State* L) { RegisterObjectType(L, kDatabaseType, kMethods, Collect, ToString); }

}  // namespace luasqlite
