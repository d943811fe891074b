#pragma once
#include <lua.hpp>

// The connection's hooks, each a script function with an optional user value it gets first.
// A hook that raises is reported to the scripts' error handler and the SQL goes on; a commit
// hook that raises turns the commit into a rollback, as a hook that refused it would. A nil
// function removes the hook.
namespace luasqlite {

// db:update_hook(func [, udata]): func(udata, action, database, table, rowid) per changed row.
int UpdateHook(lua_State* L);
// db:commit_hook(func [, udata]): func(udata) before a commit; a true answer rolls it back.
int CommitHook(lua_State* L);
// db:rollback_hook(func [, udata]): func(udata) after a rollback.
int RollbackHook(lua_State* L);
// db:trace(func [, udata]): func(udata, sql) as each statement starts.
int Trace(lua_State* L);
// db:progress_handler(n, func [, udata]): func(udata) every n virtual-machine steps; a true
// answer interrupts the statement.
int ProgressHandler(lua_State* L);
// db:busy_handler(func [, udata]): func(udata, tries) when the database is locked; a true answer
// tries again, anything else gives up with sqlite3.BUSY.
int BusyHandler(lua_State* L);

}  // namespace luasqlite
