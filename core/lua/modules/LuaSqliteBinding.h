#pragma once
#include <lua.hpp>

#include "core/lua/modules/LuaSqliteHandles.h"

// Binding script values to a statement's parameters; a value with no SQL type raises.
namespace luasqlite {

// The value at index to parameter n. Returns SQLite's code.
int BindOne(lua_State* L, Statement* st, int n, int index);
// The values at first .. first + count - 1 to parameters 1 .. count. A count that does not match
// the statement's parameters raises: it would leave stale or missing values in the statement.
// Returns the first failing bind's code, or SQLITE_OK.
int BindPositional(lua_State* L, Statement* st, int first, int count);
// The table at index: t[name without its prefix] for ":a", "$a" and "@a", t[n] for "?" and
// "?NNN". A missing entry binds NULL. Returns the first failing bind's code, or SQLITE_OK.
int BindNamed(lua_State* L, Statement* st, int index);
// The values a query function got after its SQL text, at first .. top: none binds nothing, one
// table binds by name or position as BindNamed, anything else as BindPositional.
int BindQueryArguments(lua_State* L, Statement* st, int first, int last);

}  // namespace luasqlite
