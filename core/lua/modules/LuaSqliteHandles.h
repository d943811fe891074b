#pragma once
#include <cstddef>

#include <lua.hpp>
#include <sqlite3.h>

// The database and statement objects that scripts hold. Both live inside Lua userdata, so they
// are plain data with no destructors: a Lua error may unwind past them at any point.
namespace luasqlite {

inline constexpr const char* kDatabaseType = "lsqlite3.database";
inline constexpr const char* kStatementType = "lsqlite3.statement";

struct Statement;

struct Database {
    sqlite3* handle;
    Statement* statements;  // every open statement, finalized before the connection closes
    lua_State* L;           // the state whose call is inside SQLite now; callbacks run on it
    int inUse;              // calls inside SQLite that may call back into Lua; closing must wait
    int backups;            // unfinished backups reading or writing this connection
    int quiet;              // the collector is releasing it or one of its statements: no script
                            // callback runs meanwhile
};

struct Statement {
    sqlite3_stmt* handle;
    Database* owner;
    Statement* prev;
    Statement* next;
    int running;  // a step of this statement is calling back into Lua
    bool hasRow;  // the last step produced a row, so its columns may be read
};

// Marks a call into SQLite on db for the script call on L: callbacks run on L, and closing the
// connection waits. A nested call (a callback running SQL) restores the outer state afterwards.
class SqlCall {
public:
    SqlCall(lua_State* L, Database* db) : db_(db), outer_(db->L) {
        db->L = L;
        ++db->inUse;
    }
    ~SqlCall() {
        --db_->inUse;
        db_->L = outer_;
    }
    SqlCall(const SqlCall&) = delete;
    SqlCall& operator=(const SqlCall&) = delete;

private:
    Database* db_;
    lua_State* outer_;
};

// [-0, +1] A database object with no connection yet.
Database* PushDatabase(lua_State* L);
Database* CheckDatabase(lua_State* L, int index);
// Raises "attempt to use closed database" when the connection is closed.
Database* CheckOpenDatabase(lua_State* L, int index);
// Finalizes the database's statements, then closes it. Refused with SQLITE_BUSY while SQL runs
// on it or a backup uses it.
int CloseDatabase(lua_State* L, Database* db);
// Used by the collector: releases the connection whatever its state, calling no script code.
void ReleaseDatabase(Database* db);

// [-0, +1] A statement object with no compiled statement yet. It keeps the database at dbIndex
// (an absolute index) alive for as long as it exists.
Statement* PushStatement(lua_State* L, int dbIndex);
// Compiles the first statement of sql into st. On failure *message describes the fault and
// stays valid until the next call on the database. Reading the schema may wait on a lock, which
// asks the busy handler.
int PrepareStatement(lua_State* L, Statement* st, Database* db, const char* sql, std::size_t length,
                     const char** message);
// [-0, +1] The SQL text at index 2 compiled on the open database at index 1, as a new statement
// object pushed on the stack. Returns the prepare code; on failure *message describes the fault.
int PrepareArgument(lua_State* L, Database** db, Statement** st, const char** message);
Statement* CheckStatement(lua_State* L, int index);
// Raises "attempt to use closed statement" when the statement is finalized.
Statement* CheckOpenStatement(lua_State* L, int index);
// The three refuse with SQLITE_MISUSE a statement whose own step is calling back into Lua.
int StepStatement(lua_State* L, Statement* st);
int ResetStatement(lua_State* L, Statement* st);
// Safe on a finalized statement, where it returns SQLITE_OK.
int FinalizeStatement(lua_State* L, Statement* st);
// Used by the collector: finalizes the statement, calling no script code.
void ReleaseStatement(Statement* st);
// Finalizes the database's statements; with a filter, only those it accepts.
void FinalizeStatements(lua_State* L, Database* db, bool (*accept)(const Statement*) = nullptr);

// [-0, +1] "sqlite <kind> (<address>)", or "sqlite <kind> (closed)"; returns 1 for __tostring.
int PushDescription(lua_State* L, const char* kind, const void* object, bool open);

// [-0, +0] The metatable of an object type, made once per Lua state: the methods as __index,
// with __gc (when collect is given) and __tostring.
void RegisterObjectType(lua_State* L, const char* type, const luaL_Reg* methods, lua_CFunction collect,
                        lua_CFunction toString);
// [-0, +0] Create the metatables of the objects once per Lua state.
void RegisterDatabaseType(lua_State* L);
void RegisterStatementType(lua_State* L);

}  // namespace luasqlite
