#pragma once
#include <lua.hpp>

namespace luasqlite {

// db:exec(sql [, callback [, udata]]): runs every statement of sql. For each result row the
// callback gets (udata, column count, values, names), values as text and NULL as nil. A
// callback that returns a number other than 0, or true, stops the run, which then returns
// sqlite3.ABORT; an error raised by the callback is raised again once SQLite has let go.
int DatabaseExec(lua_State* L);

}  // namespace luasqlite
