/*
 * Manages the life of SQLite connections and prepared statements held in Lua userdata. An open
 * statement sits in a doubly linked list on its database, from a successful PrepareStatement until
 * FinalizeHandle unlinks it, so closing can finalize what is left. Calls made for a script are
 * wrapped in SqlCall, which tells callbacks which Lua state to use; the collector's release
 * functions raise quiet instead. A close asked for by a script can be refused, while a release
 * goes ahead whatever is running.
 */
#include "core/lua/modules/LuaSqliteHandles.h"

#include <climits>
#include <new>

#include "core/lua/modules/LuaSqliteCallbacks.h"

namespace luasqlite {
namespace {

void Link(Statement* st, Database* db) {
    st->owner = db;
    st->prev = nullptr;
    st->next = db->statements;
    if (st->next) {
        st->next->prev = st;
    }
    db->statements = st;
}

// A null owner means the statement is in no list, so a second call does nothing.
void Unlink(Statement* st) {
    if (!st->owner) {
        return;
    }
    if (st->prev) {
        st->prev->next = st->next;
    } else {
        st->owner->statements = st->next;
    }
    if (st->next) {
        st->next->prev = st->prev;
    }
    st->owner = nullptr;
    st->prev = nullptr;
    st->next = nullptr;
}

// Finalizing may end an aggregate, whose final step is script code.
int FinalizeHandle(Statement* st) {
    // The code repeats the error of the last step and does not mean the statement survived, so the
    // handle is dropped either way.
    const int rc = sqlite3_finalize(st->handle);
    st->handle = nullptr;
    st->hasRow = false;
    Unlink(st);
    return rc;
}

}  // namespace

Database* PushDatabase(lua_State* L) {
    // Zeroed before the metatable is set, so __gc never meets an uninitialised object; a null
    // handle reads as closed.
    auto* db = new (lua_newuserdata(L, sizeof(Database))) Database{};
    luaL_getmetatable(L, kDatabaseType);
    lua_setmetatable(L, -2);
    RememberDatabase(L, lua_gettop(L), db);
    return db;
}

Database* CheckDatabase(lua_State* L, int index) {
    return static_cast<Database*>(luaL_checkudata(L, index, kDatabaseType));
}

Database* CheckOpenDatabase(lua_State* L, int index) {
    Database* db = CheckDatabase(L, index);
    if (!db->handle) {
        luaL_error(L, "attempt to use closed database");
    }
    return db;
}

void FinalizeStatements(lua_State* L, Database* db, bool (*accept)(const Statement*)) {
    Statement* st = db->statements;
    while (st) {
        // Read before finalizing, which clears st->next.
        Statement* next = st->next;
        if (!accept || accept(st)) {
            FinalizeStatement(L, st);
        }
        st = next;
    }
}

int CloseDatabase(lua_State* L, Database* db) {
    if (!db->handle) {
        return SQLITE_OK;
    }
    // Checked before any statement is finalized, so a close refused here changes nothing.
    if (db->inUse > 0 || db->backups > 0) {
        return SQLITE_BUSY;
    }
    FinalizeStatements(L, db);
    int rc = SQLITE_OK;
    {
        // Closing rolls back an open transaction, which the rollback hook sees.
        const SqlCall call(L, db);
        rc = sqlite3_close(db->handle);
    }
    // When sqlite3_close refuses, the handle stays so that closing can be tried again.
    if (rc == SQLITE_OK) {
        db->handle = nullptr;
    }
    return rc;
}

void ReleaseDatabase(Database* db) {
    if (!db->handle) {
        return;
    }
    // Stays raised, so a rollback caused by the closing below reaches no script hook either.
    ++db->quiet;
    // Each pass unlinks the list head, which is what ends the loop.
    while (db->statements) {
        FinalizeHandle(db->statements);
    }
    // A backup still running keeps the connection until it finishes.
    sqlite3_close_v2(db->handle);
    db->handle = nullptr;
}

Statement* PushStatement(lua_State* L, int dbIndex) {
    auto* st = new (lua_newuserdata(L, sizeof(Statement))) Statement{};
    luaL_getmetatable(L, kStatementType);
    lua_setmetatable(L, -2);
    lua_createtable(L, 1, 0);
    lua_pushvalue(L, dbIndex);
    lua_rawseti(L, -2, 1);
    // The environment table holds the database, so the reference goes away together with the
    // statement object.
    lua_setfenv(L, -2);
    return st;
}

void RegisterObjectType(lua_State* L, const char* type, const luaL_Reg* methods, lua_CFunction collect,
                        lua_CFunction toString) {
    // Either way the metatable ends up on the stack, but only a newly made one is filled.
    if (luaL_newmetatable(L, type)) {
        lua_newtable(L);
        luaL_register(L, nullptr, methods);
        lua_setfield(L, -2, "__index");
        if (collect) {
            lua_pushcfunction(L, collect);
            lua_setfield(L, -2, "__gc");
        }
        lua_pushcfunction(L, toString);
        lua_setfield(L, -2, "__tostring");
    }
    lua_pop(L, 1);
}

int PushDescription(lua_State* L, const char* kind, const void* object, bool open) {
    if (open) {
        lua_pushfstring(L, "sqlite %s (%p)", kind, object);
    } else {
        lua_pushfstring(L, "sqlite %s (closed)", kind);
    }
    return 1;
}

int PrepareArgument(lua_State* L, Database** db, Statement** st, const char** message) {
    *db = CheckOpenDatabase(L, 1);
    std::size_t length = 0;
    const char* sql = luaL_checklstring(L, 2, &length);
    *st = PushStatement(L, 1);
    // The userdata already exists, so a compiled handle has an owner the collector can release.
    return PrepareStatement(L, *st, *db, sql, length, message);
}

int PrepareStatement(lua_State* L, Statement* st, Database* db, const char* sql, std::size_t length,
                     const char** message) {
    if (length > static_cast<std::size_t>(INT_MAX)) {
        *message = "SQL text too long";
        return SQLITE_TOOBIG;
    }
    sqlite3_stmt* handle = nullptr;
    int rc = SQLITE_OK;
    {
        const SqlCall call(L, db);
        rc = sqlite3_prepare_v2(db->handle, sql, static_cast<int>(length), &handle, nullptr);
    }
    if (rc != SQLITE_OK) {
        *message = sqlite3_errmsg(db->handle);
        return rc;
    }
    // Blank text or a lone comment compiles without error to a null handle.
    if (!handle) {
        *message = "no SQL statement in the text";
        return SQLITE_MISUSE;
    }
    st->handle = handle;
    Link(st, db);
    return SQLITE_OK;
}

Statement* CheckStatement(lua_State* L, int index) {
    return static_cast<Statement*>(luaL_checkudata(L, index, kStatementType));
}

Statement* CheckOpenStatement(lua_State* L, int index) {
    Statement* st = CheckStatement(L, index);
    if (!st->handle) {
        luaL_error(L, "attempt to use closed statement");
    }
    return st;
}

int StepStatement(lua_State* L, Statement* st) {
    if (st->running > 0) {
        return SQLITE_MISUSE;
    }
    const SqlCall call(L, st->owner);
    // Script callbacks inside the step see running above 0 and cannot step, reset or finalize this
    // statement.
    ++st->running;
    const int rc = sqlite3_step(st->handle);
    --st->running;
    st->hasRow = rc == SQLITE_ROW;
    return rc;
}

int ResetStatement(lua_State* L, Statement* st) {
    if (st->running > 0) {
        return SQLITE_MISUSE;
    }
    st->hasRow = false;
    const SqlCall call(L, st->owner);
    return sqlite3_reset(st->handle);
}

int FinalizeStatement(lua_State* L, Statement* st) {
    if (!st->handle) {
        return SQLITE_OK;
    }
    if (st->running > 0) {
        return SQLITE_MISUSE;
    }
    Database* db = st->owner;
    const SqlCall call(L, db);
    return FinalizeHandle(st);
}

void ReleaseStatement(Statement* st) {
    if (!st->handle) {
        return;
    }
    // FinalizeHandle clears owner, so the database is kept for lowering quiet. If the database was
    // released first, its loop emptied this statement and the check above has already returned.
    Database* db = st->owner;
    ++db->quiet;
    FinalizeHandle(st);
    --db->quiet;
}

}  // namespace luasqlite
