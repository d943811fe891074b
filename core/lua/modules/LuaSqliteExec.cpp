/*
 * Runs SQL text for a script through sqlite3_exec, either dropping the result rows or handing each
 * to a Lua callback. With a callback, OnRow receives a row from SQLite and starts DeliverRow under
 * lua_pcall; an ExecRow on the C stack carries the row in and the verdict out. A callback error
 * waits on the Lua stack until sqlite3_exec has returned.
 */
#include "core/lua/modules/LuaSqliteExec.h"

#include <cstring>

#include "core/lua/modules/LuaSqliteHandles.h"

namespace luasqlite {
namespace {

constexpr int kCallback = lua_upvalueindex(1);
constexpr int kUserData = lua_upvalueindex(2);

struct ExecRow {
    lua_State* L;
    int deliver;  // stack index of the protected row delivery
    int columns;
    char** values;
    char** names;
    bool abort;
    bool failed;  // the callback raised; its error object is on top of the stack
};

// A NULL leaves a gap, which is why the callback also gets the column count: "a", NULL, "c"
// becomes a table with entries 1 and 3 only.
void PushTexts(lua_State* L, int count, char** texts) {
    lua_createtable(L, count, 0);
    for (int i = 0; i < count; ++i) {
        if (texts && texts[i]) {
            lua_pushstring(L, texts[i]);
            lua_rawseti(L, -2, i + 1);
        }
    }
}

bool AsksToAbort(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TNUMBER) {
        return lua_tonumber(L, index) != 0;
    }
    return lua_type(L, index) == LUA_TBOOLEAN && lua_toboolean(L, index);
}

// Runs under lua_pcall, so nothing it raises unwinds through SQLite.
int DeliverRow(lua_State* L) {
    auto* row = static_cast<ExecRow*>(lua_touserdata(L, 1));
    lua_pushvalue(L, kCallback);
    lua_pushvalue(L, kUserData);
    lua_pushinteger(L, row->columns);
    PushTexts(L, row->columns, row->values);
    PushTexts(L, row->columns, row->names);
    lua_call(L, 4, 1);
    row->abort = AsksToAbort(L, -1);
    return 0;
}

int OnRow(void* data, int columns, char** values, char** names) {
    auto* row = static_cast<ExecRow*>(data);
    row->columns = columns;
    row->values = values;
    row->names = names;
    lua_pushvalue(row->L, row->deliver);
    lua_pushlightuserdata(row->L, row);
    // A failure leaves the error object on top; the nonzero return stops SQLite, so no later row
    // buries it.
    if (lua_pcall(row->L, 1, 0, 0) != 0) {
        row->failed = true;
        return 1;
    }
    return row->abort ? 1 : 0;
}

int ExecWithCallback(lua_State* L, Database* db, const char* sql) {
    lua_pushvalue(L, 3);
    lua_pushvalue(L, 4);
    lua_pushcclosure(L, DeliverRow, 2);
    // OnRow pushes onto this stack outside any protected call, so the room is secured here, where
    // an error cannot cross SQLite.
    luaL_checkstack(L, 3, "no room to deliver rows");
    ExecRow row{L, lua_gettop(L), 0, nullptr, nullptr, false, false};
    int rc = SQLITE_OK;
    {
        // This scope must end before lua_error below, which may jump past the destructor and leave
        // inUse raised.
        const SqlCall call(L, db);
        rc = sqlite3_exec(db->handle, sql, OnRow, &row, nullptr);
    }
    if (row.failed) {
        return lua_error(L);
    }
    lua_pushinteger(L, rc);
    return 1;
}

}  // namespace

int DatabaseExec(lua_State* L) {
    Database* db = CheckOpenDatabase(L, 1);
    std::size_t length = 0;
    const char* sql = luaL_checklstring(L, 2, &length);
    // sqlite3_exec stops reading at the first zero byte, so the rest would be dropped silently.
    if (std::strlen(sql) != length) {
        return luaL_argerror(L, 2, "SQL text holds a zero byte");
    }
    if (lua_isnoneornil(L, 3)) {
        const SqlCall call(L, db);
        lua_pushinteger(L, sqlite3_exec(db->handle, sql, nullptr, nullptr, nullptr));
        return 1;
    }
    luaL_checktype(L, 3, LUA_TFUNCTION);
    lua_settop(L, 4);
    return ExecWithCallback(L, db, sql);
}

}  // namespace luasqlite
