/*
 * Installs script functions as a connection's hooks. A setter stores the function and its user
 * value under a fixed key, then gives SQLite a C callback with the Database as its argument. When
 * SQLite fires it, RunHook fetches the entry, calls it with the user value and the event's
 * arguments, and reduces the answer to a bool; commit, progress and busy callbacks turn that into
 * SQLite's return code.
 */
#include "core/lua/modules/LuaSqliteHooks.h"

#include "core/lua/modules/LuaSqliteCallbacks.h"
#include "core/lua/modules/LuaSqliteValues.h"

namespace luasqlite {
namespace {

// Setter and callback must use the same key, or the stored hook is never found.
constexpr const char* kUpdate = "update_hook";
constexpr const char* kCommit = "commit_hook";
constexpr const char* kRollback = "rollback_hook";
constexpr const char* kTrace = "trace";
constexpr const char* kProgress = "progress_handler";
constexpr const char* kBusy = "busy_handler";

// Runs the hook stored under key with its user value and the arguments push adds. Returns the
// hook's answer by truth; `failed` when it raised, and `idle` when no script may run now.
template <class Push>
bool RunHook(void* data, const char* key, bool idle, bool failed, Push push) {
    const auto* db = static_cast<const Database*>(data);
    lua_State* L = CallbackState(db);
    if (!L) {
        return idle;
    }
    const int top = lua_gettop(L);
    bool answer = idle;
    // Two values, the function and its user value, mean a hook is stored. push then adds the
    // event's arguments, so the 4 of OnUpdate make 5 in all.
    if (PushCallback(L, db, key) == 2) {
        const int added = push(L);
        if (!CallHook(L, 1 + added, &answer)) {
            answer = failed;
        }
    }
    lua_settop(L, top);
    return answer;
}

void OnUpdate(void* data, int action, const char* database, const char* table, sqlite3_int64 rowid) {
    RunHook(data, kUpdate, false, false, [&](lua_State* L) {
        lua_pushinteger(L, action);
        lua_pushstring(L, database);
        lua_pushstring(L, table);
        // A rowid is 64 bits wide, while lua_Integer can be narrower.
        PushInteger(L, rowid);
        return 4;
    });
}

int OnCommit(void* data) {
    return RunHook(data, kCommit, false, true, [](lua_State*) { return 0; }) ? 1 : 0;
}

void OnRollback(void* data) {
    RunHook(data, kRollback, false, false, [](lua_State*) { return 0; });
}

int OnTrace(unsigned event, void* data, void*, void* sql) {
    // For this event the last argument is the SQL text; other events pass something else there.
    if (event == SQLITE_TRACE_STMT) {
        RunHook(data, kTrace, false, false, [sql](lua_State* L) {
            lua_pushstring(L, static_cast<const char*>(sql));
            return 1;
        });
    }
    return 0;
}

int OnProgress(void* data) {
    return RunHook(data, kProgress, false, false, [](lua_State*) { return 0; }) ? 1 : 0;
}

// tries counts the earlier calls for the same lock, so it starts at 0. With no script to ask, the
// answer is false and SQLite stops waiting.
int OnBusy(void* data, int tries) {
    return RunHook(data, kBusy, false, false, [tries](lua_State* L) {
               lua_pushinteger(L, tries);
               return 1;
           })
               ? 1
               : 0;
}

// [-0, +0] Stores (func, udata) from funcIndex under key, or removes the entry when func is nil.
// Returns whether a hook is now set.
bool StoreHook(lua_State* L, const char* key, int funcIndex) {
    const bool set = !lua_isnoneornil(L, funcIndex);
    if (set) {
        luaL_checktype(L, funcIndex, LUA_TFUNCTION);
    }
    // For funcIndex 2, setting leaves the top at 3, with nil for a missing user value; removing
    // leaves it at 1, so there are no values to store.
    lua_settop(L, set ? funcIndex + 1 : funcIndex - 1);
    StoreCallback(L, 1, key, funcIndex);
    return set;
}

// db:<hook>(func [, udata]) for the hooks SQLite installs as (connection, callback, argument).
template <class Install, class Callback>
int SetHook(lua_State* L, const char* key, Install install, Callback callback) {
    Database* db = CheckOpenDatabase(L, 1);
    const bool set = StoreHook(L, key, 2);
    install(db->handle, set ? callback : nullptr, set ? db : nullptr);
    return 0;
}

}  // namespace

int UpdateHook(lua_State* L) { return SetHook(L, kUpdate, sqlite3_update_hook, OnUpdate); }

int CommitHook(lua_State* L) { return SetHook(L, kCommit, sqlite3_commit_hook, OnCommit); }

int RollbackHook(lua_State* L) { return SetHook(L, kRollback, sqlite3_rollback_hook, OnRollback); }

int Trace(lua_State* L) {
    Database* db = CheckOpenDatabase(L, 1);
    const bool set = StoreHook(L, kTrace, 2);
    sqlite3_trace_v2(db->handle, set ? SQLITE_TRACE_STMT : 0, set ? OnTrace : nullptr, set ? db : nullptr);
    return 0;
}

int ProgressHandler(lua_State* L) {
    Database* db = CheckOpenDatabase(L, 1);
    const lua_Integer steps = luaL_optinteger(L, 2, 0);
    // StoreHook stands first so that the entry is updated even when steps is 0 or less, which
    // turns the handler off.
    const bool set = StoreHook(L, kProgress, 3) && steps > 0;
    // Clamped before the narrowing cast: 3000000000 becomes 2147483647 instead of wrapping to a
    // negative number.
    const int every = steps > 0x7fffffff ? 0x7fffffff : static_cast<int>(steps);
    sqlite3_progress_handler(db->handle, set ? every : 0, set ? OnProgress : nullptr, set ? db : nullptr);
    return 0;
}

int BusyHandler(lua_State* L) { return SetHook(L, kBusy, sqlite3_busy_handler, OnBusy); }

}  // namespace luasqlite
