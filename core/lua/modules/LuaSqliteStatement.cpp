#include <climits>

#include "core/lua/modules/LuaSqliteHandles.h"
#include "core/lua/modules/LuaSqliteRows.h"
#include "core/lua/modules/LuaSqliteValues.h"

namespace luasqlite {
namespace {

// A parameter index beyond int becomes 0, which SQLite answers with SQLITE_RANGE.
int CheckParameterIndex(lua_State* L, int arg) {
    const lua_Integer n = luaL_checkinteger(L, arg);
    return n < 1 || n > INT_MAX ? 0 : static_cast<int>(n);
}

int CheckColumnIndex(lua_State* L, Statement* st, int arg) {
    const lua_Integer n = luaL_checkinteger(L, arg);
    luaL_argcheck(L, n >= 0 && n < sqlite3_column_count(st->handle), arg,
                  "column index out of range");
    return static_cast<int>(n);
}

// Binds the value at index, raising for a type that has no SQL value.
int BindOrRaise(lua_State* L, Statement* st, int n, int index) {
    int rc = SQLITE_OK;
    if (!BindValue(L, st->handle, n, index, &rc)) {
        return luaL_error(L, "cannot bind a %s value to parameter %d", luaL_typename(L, index), n);
    }
    return rc;
}

int Bind(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    const int n = CheckParameterIndex(L, 2);
    lua_pushinteger(L, BindOrRaise(L, st, n, 3));
    return 1;
}

int BindBlob(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    const int n = CheckParameterIndex(L, 2);
    std::size_t length = 0;
    const char* blob = luaL_checklstring(L, 3, &length);
    lua_pushinteger(L, sqlite3_bind_blob64(st->handle, n, blob, length, SQLITE_TRANSIENT));
    return 1;
}

// A count that does not match would leave stale or missing values in the statement.
int BindValues(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    const int given = lua_gettop(L) - 1;
    const int expected = sqlite3_bind_parameter_count(st->handle);
    if (given != expected) {
        return luaL_error(L, "bind_values: %d values given, %d parameters to bind", given,
                          expected);
    }
    for (int n = 1; n <= given; ++n) {
        const int rc = BindOrRaise(L, st, n, n + 1);
        if (rc != SQLITE_OK) {
            lua_pushinteger(L, rc);
            return 1;
        }
    }
    lua_pushinteger(L, SQLITE_OK);
    return 1;
}

// [-0, +1] The value for parameter n: t[name without its prefix] for ":a", "$a" and "@a",
// t[n] for "?" and "?NNN".
void PushNamedArgument(lua_State* L, sqlite3_stmt* st, int n) {
    const char* name = sqlite3_bind_parameter_name(st, n);
    if (name && name[0] != '?') {
        lua_pushstring(L, name + 1);
    } else {
        lua_pushinteger(L, n);
    }
    lua_gettable(L, 2);
}

int BindNames(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    lua_settop(L, 2);
    const int count = sqlite3_bind_parameter_count(st->handle);
    for (int n = 1; n <= count; ++n) {
        PushNamedArgument(L, st->handle, n);
        const int rc = BindOrRaise(L, st, n, 3);
        lua_pop(L, 1);
        if (rc != SQLITE_OK) {
            lua_pushinteger(L, rc);
            return 1;
        }
    }
    lua_pushinteger(L, SQLITE_OK);
    return 1;
}

int BindParameterCount(lua_State* L) {
    lua_pushinteger(L, sqlite3_bind_parameter_count(CheckOpenStatement(L, 1)->handle));
    return 1;
}

int BindParameterName(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    const char* name = sqlite3_bind_parameter_name(st->handle, CheckParameterIndex(L, 2));
    if (name) {
        lua_pushstring(L, name);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int Step(lua_State* L) {
    lua_pushinteger(L, StepStatement(CheckOpenStatement(L, 1)));
    return 1;
}

int Reset(lua_State* L) {
    lua_pushinteger(L, ResetStatement(CheckOpenStatement(L, 1)));
    return 1;
}

int Finalize(lua_State* L) {
    lua_pushinteger(L, FinalizeStatement(CheckStatement(L, 1)));
    return 1;
}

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

// Columns are only defined while the statement stands on a row; elsewhere they read as nil.
int GetValue(lua_State* L) {
    Statement* st = CheckOpenStatement(L, 1);
    const int i = CheckColumnIndex(L, st, 2);
    if (st->hasRow) {
        PushColumn(L, st->handle, i);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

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
    sqlite3* db = sqlite3_db_handle(CheckOpenStatement(L, 1)->handle);
    lua_pushnumber(L, static_cast<lua_Number>(sqlite3_last_insert_rowid(db)));
    return 1;
}

int Collect(lua_State* L) {
    FinalizeStatement(CheckStatement(L, 1));
    return 0;
}

int ToString(lua_State* L) {
    const Statement* st = CheckStatement(L, 1);
    return PushDescription(L, "statement", st, st->handle != nullptr);
}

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
    {"get_value", GetValue},
    {"get_values", GetValues},
    {"get_named_values", GetNamedValues},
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
