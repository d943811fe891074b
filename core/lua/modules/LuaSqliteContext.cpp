/*
 * Implements the object through which a script function answers SQLite. PushContext wraps the
 * sqlite3_context of one call, and the result methods pass values on to it after checking that the
 * call is still running. Aggregate data is a Lua value stored in the connection's callback table,
 * keyed by the address of SQLite's aggregate memory. That address stays the same for all steps of
 * one aggregate, which is how a later step finds what an earlier one stored.
 */
#include "core/lua/modules/LuaSqliteContext.h"

#include <new>

#include "core/lua/modules/LuaSqliteCallbacks.h"
#include "core/lua/modules/LuaSqliteValues.h"

namespace luasqlite {
namespace {

// Scripts can keep the object after the call, so the null handle has to be caught here before
// SQLite receives it.
Context* CheckContext(lua_State* L) {
    auto* context = static_cast<Context*>(luaL_checkudata(L, 1, kContextType));
    if (!context->handle) {
        luaL_error(L, "attempt to use a function context after its call returned");
    }
    return context;
}

sqlite3_context* CheckHandle(lua_State* L) { return CheckContext(L)->handle; }

// A size of 0 asks SQLite for existing memory without allocating any, so the result is null if
// none was made yet.
AggregateState* ExistingAggregate(sqlite3_context* handle) {
    return static_cast<AggregateState*>(sqlite3_aggregate_context(handle, 0));
}

int UserData(lua_State* L) {
    const FunctionInfo* info = CheckContext(L)->info;
    // The user value is stored last.
    if (!PushCallbackValue(L, info->db, info->key.c_str(), 0)) {
        lua_pushnil(L);
    }
    return 1;
}

int AggregateCount(lua_State* L) {
    // Before any aggregate memory exists the count is 0. It is pushed as a Lua number, which is
    // exact up to 2^53.
    const AggregateState* state = ExistingAggregate(CheckHandle(L));
    lua_pushnumber(L, state ? static_cast<lua_Number>(state->steps) : 0);
    return 1;
}

int GetAggregateData(lua_State* L) {
    const Context* context = CheckContext(L);
    const AggregateState* state = ExistingAggregate(context->handle);
    if (!state || !PushCallbacks(L, context->info->db)) {
        lua_pushnil(L);
        return 1;
    }
    // A light userdata key cannot collide with the string keys of the callbacks in the same table.
    // An aggregate without stored data gives nil.
    lua_pushlightuserdata(L, const_cast<AggregateState*>(state));
    lua_rawget(L, -2);
    return 1;
}

int SetAggregateData(lua_State* L) {
    const Context* context = CheckContext(L);
    // Fixes the stack at two slots, so a missing value becomes nil and clears the entry, and index
    // 2 stays valid during the pushes below.
    lua_settop(L, 2);
    // SQLite allocates this memory on the first request and zeroes it, so steps starts at 0; later
    // requests return the same address.
    void* state = sqlite3_aggregate_context(context->handle, sizeof(AggregateState));
    if (!state) {
        return luaL_error(L, "out of memory keeping aggregate data");
    }
    if (PushCallbacks(L, context->info->db)) {
        lua_pushlightuserdata(L, state);
        lua_pushvalue(L, 2);
        lua_rawset(L, -3);
    }
    return 0;
}

int Result(lua_State* L) {
    sqlite3_context* handle = CheckHandle(L);
    // The value's Lua type decides the SQL type, whereas the result_ methods with a type in their
    // name fix it.
    if (!SetResult(L, handle, 2)) {
        return luaL_error(L, "cannot return a %s value from an SQL function", luaL_typename(L, 2));
    }
    return 0;
}

int ResultNull(lua_State* L) {
    sqlite3_result_null(CheckHandle(L));
    return 0;
}

int ResultNumber(lua_State* L) {
    sqlite3_context* handle = CheckHandle(L);
    sqlite3_result_double(handle, luaL_checknumber(L, 2));
    return 0;
}

// Truncated towards zero, as a C cast would; numbers beyond 64 bits are refused.
int ResultInt(lua_State* L) {
    sqlite3_context* handle = CheckHandle(L);
    const lua_Number number = luaL_checknumber(L, 2);
    constexpr lua_Number kTwoTo63 = 9223372036854775808.0;
    // The upper bound is exclusive because 2^63 is one more than the largest 64-bit integer, while
    // -2^63 itself fits. NaN fails both comparisons and is refused too. Casting a number outside
    // this range would be undefined behaviour.
    luaL_argcheck(L, number >= -kTwoTo63 && number < kTwoTo63, 2, "integer out of range");
    sqlite3_result_int64(handle, static_cast<sqlite3_int64>(number));
    return 0;
}

int ResultText(lua_State* L) {
    sqlite3_context* handle = CheckHandle(L);
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 2, &length);
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because Lua may
    // collect the string after this call. The explicit length keeps embedded zero bytes.
    sqlite3_result_text64(handle, text, length, SQLITE_TRANSIENT, SQLITE_UTF8);
    return 0;
}

int ResultBlob(lua_State* L) {
    sqlite3_context* handle = CheckHandle(L);
    std::size_t length = 0;
    const char* blob = luaL_checklstring(L, 2, &length);
    sqlite3_result_blob64(handle, blob, length, SQLITE_TRANSIENT);
    return 0;
}

int ResultError(lua_State* L) {
    sqlite3_context* handle = CheckHandle(L);
    std::size_t length = 0;
    const char* message = luaL_optlstring(L, 2, "", &length);
    // SQLite takes an int length here. For a message too long for that, -1 makes it read up to the
    // first zero byte instead. The script keeps running after this call, as no Lua error is
    // raised.
    sqlite3_result_error(handle, message, length > 0x7fffffff ? -1 : static_cast<int>(length));
    return 0;
}

int ToString(lua_State* L) {
    // Skips CheckContext so that an expired context can still be printed.
    const auto* context = static_cast<const Context*>(luaL_checkudata(L, 1, kContextType));
    return PushDescription(L, "function context", context, context->handle != nullptr);
}

const luaL_Reg kMethods[] = {
    {"user_data", UserData},
    {"aggregate_count", AggregateCount},
    {"get_aggregate_data", GetAggregateData},
    {"set_aggregate_data", SetAggregateData},
    {"result", Result},
    {"result_null", ResultNull},
    {"result_number", ResultNumber},
    {"result_double", ResultNumber},
    {"result_int", ResultInt},
    {"result_text", ResultText},
    {"result_blob", ResultBlob},
    {"result_error", ResultError},
    {nullptr, nullptr},
};

}  // namespace

// Both pointers are borrowed and nothing is freed with the object, which is why the type is
// registered without a collector.
Context* PushContext(lua_State* L, sqlite3_context* handle, FunctionInfo* info) {
    auto* context = new (lua_newuserdata(L, sizeof(Context))) Context{handle, info};
    luaL_getmetatable(L, kContextType);
    lua_setmetatable(L, -2);
    return context;
}

// Has to run when an aggregate ends: SQLite may reuse the address for another aggregate, which
// would then find the old data.
void ForgetAggregateData(lua_State* L, const Database* db, const AggregateState* state) {
    if (!PushCallbacks(L, db)) {
        return;
    }
    lua_pushlightuserdata(L, const_cast<AggregateState*>(state));
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void RegisterContextType(lua_State* L) { RegisterObjectType(L, kContextType, kMethods, nullptr, ToString); }

}  // namespace luasqlite
