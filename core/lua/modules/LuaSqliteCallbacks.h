#pragma once
#include <lua.hpp>

#include "core/lua/modules/LuaSqliteHandles.h"

// Where the scripts' callbacks of a connection live, and how SQLite's callbacks reach them.
//
// The callbacks are kept in the environment table of the database object, so a callback that
// refers to its own database does not keep the database from being collected. A registry table
// with weak values finds the object again from the connection.
namespace luasqlite {

// [-0, +0] Records the database object at index (absolute) with a fresh, empty callback table.
void RememberDatabase(lua_State* L, int index, Database* db);

// [-0, +0] callbacks[key] = {values at first .. top}; the values are popped. With no values the
// entry is removed.
void StoreCallback(lua_State* L, int dbIndex, const char* key, int first);
// [-0, +0] Forgets every callback of the database object at index.
void ForgetCallbacks(lua_State* L, int dbIndex);

// [-0, +1] The callback table of db; false, pushing nothing, once its object is gone.
bool PushCallbacks(lua_State* L, const Database* db);

// The Lua state a callback of db may run on now, or null when none may run: no script call is
// inside SQLite on db, or the collector is releasing it.
lua_State* CallbackState(const Database* db);
// [-0, +n] The values stored under key for db, each pushed in order; returns how many (0 when
// there is no such entry or no room on the stack).
int PushCallback(lua_State* L, const Database* db, const char* key);

// [-0, +1] The value at position which (1-based, 0 for the last one) stored under key for db;
// false, pushing nothing, when there is none.
bool PushCallbackValue(lua_State* L, const Database* db, const char* key, int which);

// [-(nargs + 1), +0] Calls the function below the arguments in a protected call. A failure is
// reported to the scripts' error handler and the call returns false; on success the first result
// is converted by truth and returned in *answer (when given).
bool CallHook(lua_State* L, int nargs, bool* answer = nullptr);

}  // namespace luasqlite
