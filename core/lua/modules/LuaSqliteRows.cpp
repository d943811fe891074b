/*
 * Gives scripts iterators over query results, as arrays, named tables or unpacked values.
 * DatabaseRows runs the whole query at once, keeps its rows in a Lua table and finalizes the
 * statement before the script sees the first one, so leaving the loop early keeps no statement
 * open. StatementRows instead steps the script's own statement once per call and resets it at the
 * end or on an error.
 */
#include "core/lua/modules/LuaSqliteRows.h"

#include "core/lua/modules/LuaSqliteBinding.h"
#include "core/lua/modules/LuaSqliteHandles.h"

namespace luasqlite {
namespace {

constexpr int kRows = lua_upvalueindex(1);
constexpr int kNext = lua_upvalueindex(2);
constexpr int kColumns = lua_upvalueindex(3);

// [-0, +1] Takes the next kept row out of the list, so handed-out rows are not held twice.
bool TakeKeptRow(lua_State* L) {
    const lua_Integer next = lua_tointeger(L, kNext);
    lua_rawgeti(L, kRows, static_cast<int>(next));
    // The index does not advance at the end, so later calls find nil again.
    if (lua_isnil(L, -1)) {
        return false;
    }
    lua_pushnil(L);
    lua_rawseti(L, kRows, static_cast<int>(next));
    lua_pushinteger(L, next + 1);
    lua_replace(L, kNext);
    return true;
}

int NextKeptRow(lua_State* L) {
    TakeKeptRow(L);
    return 1;
}

int NextKeptValues(lua_State* L) {
    if (!TakeKeptRow(L)) {
        return 0;
    }
    // The stored column count sets how many values go back, so a nil inside the row cannot cut it
    // short.
    const int columns = static_cast<int>(lua_tointeger(L, kColumns));
    luaL_checkstack(L, columns, "too many columns");
    const int row = lua_gettop(L);
    for (int i = 1; i <= columns; ++i) {
        lua_rawgeti(L, row, i);
    }
    return columns;
}

// [-0, +1] Every row of st, each as an array or a table by column name; returns the result
// of the step that ended the run.
int KeepRows(lua_State* L, Statement* st, RowShape shape) {
    // An unpacked row is several values and cannot be one list entry, so it is kept as an array
    // for NextKeptValues to spread.
    const RowShape kept = shape == RowShape::Named ? RowShape::Named : RowShape::Array;
    lua_newtable(L);
    int count = 0;
    int rc = SQLITE_OK;
    while ((rc = StepStatement(L, st)) == SQLITE_ROW) {
        PushRow(L, st->handle, kept);
        lua_rawseti(L, -2, ++count);
    }
    return rc;
}

template <RowShape shape>
int NextLiveRow(lua_State* L) {
    // Checked on each call, because the script may have finalized the statement between rows.
    Statement* st = CheckOpenStatement(L, lua_upvalueindex(1));
    const int rc = StepStatement(L, st);
    if (rc == SQLITE_ROW) {
        return PushRow(L, st->handle, shape);
    }
    if (rc == SQLITE_DONE) {
        ResetStatement(L, st);
        return 0;
    }
    // Copied first, since resetting may change the connection's message.
    lua_pushstring(L, sqlite3_errmsg(sqlite3_db_handle(st->handle)));
    ResetStatement(L, st);
    return luaL_error(L, "%s", lua_tostring(L, -1));
}

lua_CFunction LiveIterator(RowShape shape) {
    switch (shape) {
    case RowShape::Named:
        return NextLiveRow<RowShape::Named>;
    case RowShape::Unpacked:
        return NextLiveRow<RowShape::Unpacked>;
    default:
        return NextLiveRow<RowShape::Array>;
    }
}

}  // namespace

// [-1, +0] Raises the message on top once the statement is finalized.
int FailQuery(lua_State* L, Statement* st) {
    FinalizeStatement(L, st);
    return luaL_error(L, "%s", lua_tostring(L, -1));
}

int DatabaseRows(lua_State* L, RowShape shape) {
    // Taken before the statement object is pushed: with the SQL and two values it is 4, so the
    // values to bind are at 3 and 4.
    const int lastArgument = lua_gettop(L);
    Database* db = nullptr;
    Statement* st = nullptr;
    const char* message = nullptr;
    if (PrepareArgument(L, &db, &st, &message) != SQLITE_OK) {
        return luaL_error(L, "%s", message);
    }
    if (BindQueryArguments(L, st, 3, lastArgument) != SQLITE_OK) {
        lua_pushstring(L, sqlite3_errmsg(db->handle));
        return FailQuery(L, st);
    }
    const int rc = KeepRows(L, st, shape);
    // Read before finalizing, which clears the handle.
    const int columns = sqlite3_column_count(st->handle);
    if (rc != SQLITE_DONE) {
        lua_pushstring(L, sqlite3_errmsg(db->handle));
        return FailQuery(L, st);
    }
    FinalizeStatement(L, st);
    // KeepRows left the row table on top; the first index and the column count complete the
    // closure's three upvalues.
    lua_pushinteger(L, 1);
    lua_pushinteger(L, columns);
    lua_pushcclosure(L, shape == RowShape::Unpacked ? NextKeptValues : NextKeptRow, 3);
    return 1;
}

int StatementRows(lua_State* L, RowShape shape) {
    CheckOpenStatement(L, 1);
    // Leaves the statement on top to become the closure's upvalue, which keeps it alive while the
    // iterator exists.
    lua_settop(L, 1);
    lua_pushcclosure(L, LiveIterator(shape), 1);
    return 1;
}

}  // namespace luasqlite
