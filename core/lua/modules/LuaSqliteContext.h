#pragma once
#include <string>

#include <lua.hpp>
#include <sqlite3.h>

#include "core/lua/modules/LuaSqliteHandles.h"

// The function context that script functions, aggregates and their final steps receive first:
// it sets the result and keeps an aggregate's data between its steps. It is valid only during
// the call it was made for.
namespace luasqlite {

inline constexpr const char* kContextType = "lsqlite3.context";

// What SQLite keeps for one script function: its connection and its entry among the callbacks.
struct FunctionInfo {
    Database* db;
    std::string key;
};

struct Context {
    sqlite3_context* handle;  // null once the call it was made for has returned
    FunctionInfo* info;
};

// What one running aggregate keeps in SQLite's aggregate memory; its data lives among the
// connection's callbacks under this memory's address.
struct AggregateState {
    sqlite3_int64 steps;
};

// [-0, +1] A context for the call on handle.
Context* PushContext(lua_State* L, sqlite3_context* handle, FunctionInfo* info);
// [-0, +0] Drops the data kept for the aggregate whose memory is state.
void ForgetAggregateData(lua_State* L, const Database* db, const AggregateState* state);

void RegisterContextType(lua_State* L);

}  // namespace luasqlite
