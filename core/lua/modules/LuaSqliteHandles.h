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
    int execDepth;          // rows are being handed to a Lua callback; closing must wait
};

struct Statement {
    sqlite3_stmt* handle;
    Database* owner;
    Statement* prev;
    Statement* next;
    bool hasRow;  // the last step produced a row, so its columns may be read
};

// [-0, +1] A database object with no connection yet.
Database* PushDatabase(lua_State* L);
Database* CheckDatabase(lua_State* L, int index);
// Raises "attempt to use closed database" when the connection is closed.
Database* CheckOpenDatabase(lua_State* L, int index);
// Finalizes the database's statements, then closes it. Refused with SQLITE_BUSY during exec.
int CloseDatabase(Database* db);
// Used by the collector: releases the connection whatever its state.
void ReleaseDatabase(Database* db);

// [-0, +1] A statement object with no compiled statement yet. It keeps the database at dbIndex
// (an absolute index) alive for as long as it exists.
Statement* PushStatement(lua_State* L, int dbIndex);
// Compiles the first statement of sql into st. On failure *message describes the fault and
// stays valid until the next call on the database.
int PrepareStatement(Statement* st, Database* db, const char* sql, std::size_t length,
                     const char** message);
// [-0, +1] The SQL text at index 2 compiled on the open database at index 1, as a new statement
// object pushed on the stack; the stack above index 2 is dropped first. Returns the prepare code;
// on failure *message describes the fault.
int PrepareArgument(lua_State* L, Database** db, Statement** st, const char** message);
Statement* CheckStatement(lua_State* L, int index);
// Raises "attempt to use closed statement" when the statement is finalized.
Statement* CheckOpenStatement(lua_State* L, int index);
int StepStatement(Statement* st);
int ResetStatement(Statement* st);
// Safe on a finalized statement, where it returns SQLITE_OK.
int FinalizeStatement(Statement* st);

// [-0, +1] "sqlite <kind> (<address>)", or "sqlite <kind> (closed)"; returns 1 for __tostring.
int PushDescription(lua_State* L, const char* kind, const void* object, bool open);

// [-0, +0] The metatable of an object type, made once per Lua state: the methods as __index,
// with __gc and __tostring.
void RegisterObjectType(lua_State* L, const char* type, const luaL_Reg* methods, lua_CFunction collect,
                        lua_CFunction toString);
// [-0, +0] Create the metatables of the two objects once per Lua state.
void RegisterDatabaseType(lua_State* L);
void RegisterStatementType(lua_State* L);

}  // namespace luasqlite
