#pragma once
#include <lua.hpp>

// SQL functions, aggregates and collations written in Lua.
//
// A function or a step gets a function context, then its SQL arguments; it sets its result on
// the context (NULL when it sets none). An error it raises becomes the SQL statement's error.
// A collation gets the two texts and returns a negative, zero or positive number; an error it
// raises is reported to the scripts' error handler and counts as equal.
namespace luasqlite {

// db:create_function(name, nargs, func [, userdata]) -> true, or false and nothing changed.
// A nil func removes the function.
int CreateFunction(lua_State* L);
// db:create_aggregate(name, nargs, step, final [, userdata]) -> true or false.
int CreateAggregate(lua_State* L);
// db:create_collation(name, func) -> true or false. A nil func removes the collation.
int CreateCollation(lua_State* L);

}  // namespace luasqlite
