#pragma once
#include <lua.hpp>

#include "core/lua/modules/LuaSqliteValues.h"

// The row iterators for generic for loops.
namespace luasqlite {

// db:rows(sql, ...), db:nrows(sql, ...), db:urows(sql, ...): binds the values after the SQL text
// (one table by name or position, else one value per parameter), runs the query to its end before
// the loop starts and hands out the rows it kept. The statement is finalized before the first row
// is seen, so leaving the loop early holds no lock on the database.
int DatabaseRows(lua_State* L, RowShape shape);

// stmt:rows(), stmt:nrows(), stmt:urows(): steps the script's own statement lazily and resets
// it once the rows are done or a step fails.
int StatementRows(lua_State* L, RowShape shape);

}  // namespace luasqlite
