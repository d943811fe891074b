/*
 * Moves Lua values into the parameters of a prepared statement. BindQueryArguments looks at how
 * many values there are and chooses the named or the positional route, and both end in BindOne for
 * each parameter. SQLite failures come back as codes, while misuse by the script raises a Lua
 * error.
 */
#include "core/lua/modules/LuaSqliteBinding.h"

#include "core/lua/modules/LuaSqliteValues.h"

namespace luasqlite {
namespace {

// [-0, +1] The value for parameter n out of the table at index.
void PushNamedArgument(lua_State* L, sqlite3_stmt* st, int n, int index) {
    // SQLite gives no name for a plain "?" and the name "?5" for a numbered one; both are looked
    // up by number. For ":id" the prefix is skipped and the key is "id".
    const char* name = sqlite3_bind_parameter_name(st, n);
    if (name && name[0] != '?') {
        lua_pushstring(L, name + 1);
    } else {
        lua_pushinteger(L, n);
    }
    // The index must be absolute, because the key just pushed would shift a relative one. The
    // lookup honours an __index metamethod.
    lua_gettable(L, index);
}

}  // namespace

int BindOne(lua_State* L, Statement* st, int n, int index) {
    int rc = SQLITE_OK;
    if (!BindValue(L, st->handle, n, index, &rc)) {
        return luaL_error(L, "cannot bind a %s value to parameter %d", luaL_typename(L, index), n);
    }
    return rc;
}

int BindPositional(lua_State* L, Statement* st, int first, int count) {
    // SQLite reports the highest parameter number, so a statement whose only parameter is "?5"
    // expects five values.
    const int expected = sqlite3_bind_parameter_count(st->handle);
    if (count != expected) {
        return luaL_error(L, "bind_values: %d values given, %d parameters to bind", count, expected);
    }
    for (int n = 1; n <= count; ++n) {
        // With first = 3 and count = 2, parameter 1 takes stack slot 3 and parameter 2 takes slot
        // 4.
        const int rc = BindOne(L, st, n, first + n - 1);
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

int BindNamed(lua_State* L, Statement* st, int index) {
    luaL_checktype(L, index, LUA_TTABLE);
    const int count = sqlite3_bind_parameter_count(st->handle);
    for (int n = 1; n <= count; ++n) {
        PushNamedArgument(L, st->handle, n, index);
        const int rc = BindOne(L, st, n, lua_gettop(L));
        // The value is popped before the code is tested, so an early return also leaves the stack
        // balanced.
        lua_pop(L, 1);
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

int BindQueryArguments(lua_State* L, Statement* st, int first, int last) {
    // With first = 3 and last = 2 no value was given: the count is 0, and the parameter count is
    // not checked.
    const int count = last - first + 1;
    if (count <= 0) {
        return SQLITE_OK;
    }
    if (count == 1 && lua_istable(L, first)) {
        return BindNamed(L, st, first);
    }
    return BindPositional(L, st, first, count);
}

}  // namespace luasqlite
