/*
 * Gives Lua scripts their methods on a prepared statement and registers them as one object type. A
 * method checks the statement at argument 1, then hands its sqlite3_stmt to the shared binding,
 * stepping and value helpers. Binding, stepping and resetting give their result code back to the
 * script as a number. The value readers look at the statement's hasRow flag before they touch a
 * column. Parameter indexes count from 1, column indexes from 0.
 */
#include <climits>

#include "core/lua/modules/LuaSqliteBinding.h"
#include "core/lua/modules/LuaSqliteHandles.h"
#include "core/lua/modules/LuaSqliteRows.h"
#include "core/lua/modules/LuaSqliteValues.h"

namespace luasqlite {
namespace {

// A parameter index beyond int becomes 0, which SQLite answers with SQLITE_RANGE.
int CheckParameterIndex(lua_State* L, int arg) {
    const lua_Integer n = luaL_checkinteger(L, arg);
    // The range is tested before the cast, which could otherwise wrap a huge index onto a valid
    // parameter: 2147483647 passes, while 0, -3 and 2147483648 all give 0.
    return n < 1 || n > INT_MAX ? 0 : static_cast<int>(n);
}

// With three columns 0, 1 and 2 pass, and 3 or -1 raises a Lua error. Because of this check,
// callers can pass the result straight to the column functions.
int CheckColumnIndex(lua_State* L, Statement* st, int arg) {
    const lua_Integer n = luaL_checkinteger(L, arg);
    luaL_argcheck(L, n >= 0 && n < sqlite3_column_count(st->handle), arg,
                  "column index out of range");
    return static_cast<int>(n);
}

int Bind(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    const int n = CheckParameterIndex(L, 2);
    lua_pushinteger(L, BindOne(L, st, n, 3));
    return 1;
}

// Differs from bind in storing the string as a BLOB instead of TEXT. A number is accepted too,
// since luaL_checklstring converts it to a string.
int BindBlob(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    const int n = CheckParameterIndex(L, 2);
    std::size_t length = 0;
    const char* blob = luaL_checklstring(L, 3, &length);
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. The binding outlives this
    // function, and Lua may collect the string as soon as the script drops it.
    lua_pushinteger(L, sqlite3_bind_blob64(st->handle, n, blob, length, SQLITE_TRANSIENT));
    return 1;
}

int BindValues(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    // The count leaves out the statement itself: stmt:bind_values(a, b) has a stack top of 3, so
    // two values are bound, starting at index 2.
    lua_pushinteger(L, BindPositional(L, st, 2, lua_gettop(L) - 1));
    return 1;
}

int BindNames(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    // Extra arguments are dropped, so the helper starts with the table on top of the stack.
    lua_settop(L, 2);
    lua_pushinteger(L, BindNamed(L, st, 2));
    return 1;
}

int BindParameterCount(lua_State* L) {
    lua_pushinteger(L, sqlite3_bind_parameter_count(CheckOpenStatement(L, 1)->handle));
    return 1;
}

int BindParameterName(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    const char* name = sqlite3_bind_parameter_name(st->handle, CheckParameterIndex(L, 2));
    // SQLite answers NULL for a nameless "?" parameter and for an index out of range, so both read
    // as nil.
    if (name) {
        lua_pushstring(L, name);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int Step(lua_State* L) {
    lua_pushinteger(L, StepStatement(L, CheckOpenStatement(L, 1)));
    return 1;
}

int Reset(lua_State* L) {
    lua_pushinteger(L, ResetStatement(L, CheckOpenStatement(L, 1)));
    return 1;
}

// Uses CheckStatement rather than the open check, so a statement that is already closed still
// reaches FinalizeStatement.
int Finalize(lua_State* L) {
    lua_pushinteger(L, FinalizeStatement(L, CheckStatement(L, 1)));
    return 1;
}

// A null handle marks a closed statement, which is why this must not go through
// CheckOpenStatement.
int IsOpen(lua_State* L) {
    lua_pushboolean(L, CheckStatement(L, 1)->handle != nullptr);
    return 1;
}

int Columns(lua_State* L) {
    lua_pushinteger(L, sqlite3_column_count(CheckOpenStatement(L, 1)->handle));
    return 1;
}

int GetName(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    const char* name = sqlite3_column_name(st->handle, CheckColumnIndex(L, st, 2));
    // The index has been checked by now, so NULL can only mean that SQLite failed to allocate the
    // name.
    if (!name) {
        return luaL_error(L, "out of memory reading a column name");
    }
    lua_pushstring(L, name);
    return 1;
}

int GetNames(lua_State* L) {
    PushColumnNames(L, CheckOpenStatement(L, 1)->handle);
    return 1;
}

int GetUnpackedNames(lua_State* L) {
    sqlite3_stmt* st = CheckOpenStatement(L, 1)->handle;
    const int count = sqlite3_column_count(st);
    // Lua guarantees a C function only 20 free stack slots, so a wide result needs its space
    // reserved before the loop.
    luaL_checkstack(L, count, "too many columns");
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(st, i);
        if (!name) {
            return luaL_error(L, "out of memory reading a column name");
        }
        lua_pushstring(L, name);
    }
    return count;
}

int GetType(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    PushDeclaredType(L, st->handle, CheckColumnIndex(L, st, 2));
    return 1;
}

int GetTypes(lua_State* L) {
    return PushDeclaredTypes(L, CheckOpenStatement(L, 1)->handle, RowShape::Array);
}

int GetUnpackedTypes(lua_State* L) {
    return PushDeclaredTypes(L, CheckOpenStatement(L, 1)->handle, RowShape::Unpacked);
}

int GetNamedTypes(lua_State* L) {
    return PushDeclaredTypes(L, CheckOpenStatement(L, 1)->handle, RowShape::Named);
}

// Columns are only defined while the statement stands on a row; elsewhere they read as nil.
int GetValue(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    // Checked before hasRow, so a bad index raises an error even when there is no row to read.
    const int i = CheckColumnIndex(L, st, 2);
    if (st->hasRow) {
        PushColumn(L, st->handle, i);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

// Serves all three row shapes. Without a row the table shapes give an empty table, while the
// unpacked shape gives one nil per column, so a script's multiple assignment receives the same
// number of values either way.
int GetRow(lua_State* L, RowShape shape) {
    Statement* st = CheckOpenStatement(L, 1);
    if (st->hasRow) {
        return PushRow(L, st->handle, shape);
    }
    if (shape != RowShape::Unpacked) {
        lua_newtable(L);
        return 1;
    }
    const int count = sqlite3_column_count(st->handle);
    luaL_checkstack(L, count, "too many columns");
    for (int i = 0; i < count; ++i) {
        lua_pushnil(L);
    }
    return count;
}

int GetValues(lua_State* L) {
    return GetRow(L, RowShape::Array);
}

int GetNamedValues(lua_State* L) {
    return GetRow(L, RowShape::Named);
}

int GetUnpackedValues(lua_State* L) {
    return GetRow(L, RowShape::Unpacked);
}

int Rows(lua_State* L) {
    return StatementRows(L, RowShape::Array);
}

int NamedRows(lua_State* L) {
    return StatementRows(L, RowShape::Named);
}

int UnpackedRows(lua_State* L) {
    return StatementRows(L, RowShape::Unpacked);
}

int LastInsertRowid(lua_State* L) {
    // The rowid belongs to the connection, so it may come from an insert made through another
    // statement. PushInteger turns it into text when a double cannot hold it exactly.
    sqlite3* db = sqlite3_db_handle(CheckOpenStatement(L, 1)->handle);
    PushInteger(L, sqlite3_last_insert_rowid(db));
    return 1;
}

int Collect(lua_State* L) {
    ReleaseStatement(CheckStatement(L, 1));
    return 0;
}

int ToString(lua_State* L) {
    const Statement* st = CheckStatement(L, 1);
    return PushDescription(L, "statement", st, st->handle != nullptr);
}

// Several names share a function: inames is get_names, itypes is get_types, type is
// get_named_types, idata is get_values and data is get_named_values, so changing one changes its
// alias. The null pair ends the list.
const luaL_Reg kMethods[] = {
    {"bind", Bind},
    {"bind_blob", BindBlob},
    {"bind_values", BindValues},
    {"bind_names", BindNames},
    {"bind_parameter_count", BindParameterCount},
    {"bind_parameter_name", BindParameterName},
    {"step", Step},
    {"reset", Reset},
    {"finalize", Finalize},
    {"isopen", IsOpen},
    {"columns", Columns},
    {"get_name", GetName},
    {"get_names", GetNames},
    {"inames", GetNames},
    {"get_unames", GetUnpackedNames},
    {"get_type", GetType},
    {"get_types", GetTypes},
    {"itypes", GetTypes},
    {"get_utypes", GetUnpackedTypes},
    {"get_named_types", GetNamedTypes},
    {"type", GetNamedTypes},
    {"get_value", GetValue},
    {"get_values", GetValues},
    {"idata", GetValues},
    {"get_named_values", GetNamedValues},
    {"data", GetNamedValues},
    {"get_uvalues", GetUnpackedValues},
    {"rows", Rows},
    {"nrows", NamedRows},
    {"urows", UnpackedRows},
    {"last_insert_rowid", LastInsertRowid},
    {nullptr, nullptr},
};

}  // namespace

void RegisterStatementType(lua_State* L) { RegisterObjectType(L, kStatementType, kMethods, Collect, ToString); }

}  // namespace luasqlite
