/*
 * Lets scripts define SQL functions, aggregates and collations by registering C callbacks with
 * SQLite and storing the Lua functions under a text key. A FunctionInfo, which SQLite hands back
 * to the callbacks, carries the database and the key, so they can find their Lua function again.
 * They run on the Lua state CallbackState gives and put its stack back to the old height. Script
 * errors become SQL errors or, for a collation, equality. Registration comes first and storing
 * second, so a refused definition leaves the old entry in place.
 */
#include "core/lua/modules/LuaSqliteFunctions.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/lua/bind/LuaCall.h"
#include "core/lua/modules/LuaSqliteCallbacks.h"
#include "core/lua/modules/LuaSqliteContext.h"
#include "core/lua/modules/LuaSqliteValues.h"
#include "engine/bundle/AsciiLower.h"

namespace luasqlite {
namespace {

// SQL names are matched ignoring ASCII case, so the entry of a redefined name is replaced.
std::string EntryKey(const char* kind, const char* name, int nargs) {
    std::string key = engine::AsciiLower(std::string(kind) + " " + name);
    // SQLite keeps separate functions per argument count, so the count is part of the key:
    // "function", "Max" and 2 give "function max/2". Collations pass -2 and get no suffix.
    if (nargs >= -1) {
        key += "/" + std::to_string(nargs);
    }
    return key;
}

void DestroyInfo(void* info) { delete static_cast<FunctionInfo*>(info); }

FunctionInfo* InfoOf(sqlite3_context* handle) { return static_cast<FunctionInfo*>(sqlite3_user_data(handle)); }

// [-0, +0] Calls the function on top with a fresh context and the SQL arguments. An error the
// script raises becomes the SQL error.
void CallWithContext(lua_State* L, sqlite3_context* handle, int argc, sqlite3_value** argv) {
    // lua_checkstack reports failure instead of raising, and an error raised here would unwind
    // through SQLite.
    if (!lua_checkstack(L, argc + LUA_MINSTACK)) {
        sqlite3_result_error(handle, "too many arguments for a script function", -1);
        return;
    }
    Context* context = PushContext(L, handle, InfoOf(handle));
    for (int i = 0; i < argc; ++i) {
        PushSqlValue(L, argv[i]);
    }
    if (lua_pcall(L, argc + 1, 0, 0) != 0) {
        std::size_t length = 0;
        const char* message = lua_tolstring(L, -1, &length);
        // lua_tolstring gives null for an error object that is neither a string nor a number, such
        // as a table.
        if (message) {
            sqlite3_result_error(handle, message, static_cast<int>(std::min<std::size_t>(length, 0x7fffffff)));
        } else {
            sqlite3_result_error(handle, "script function raised a non-string error", -1);
        }
        lua_pop(L, 1);
    }
    context->handle = nullptr;
}

// [-0, +1] The script function at position which of the function's entry; false, pushing
// nothing, when there is none.
bool PushEntryFunction(lua_State* L, sqlite3_context* handle, int which) {
    // Position 1 is the function or step, position 2 the final function of an aggregate. When
    // nothing is found the callers set no result, and SQL sees NULL.
    const FunctionInfo* info = InfoOf(handle);
    if (!PushCallbackValue(L, info->db, info->key.c_str(), which)) {
        return false;
    }
    if (lua_isfunction(L, -1)) {
        return true;
    }
    lua_pop(L, 1);
    return false;
}

void CallScalar(sqlite3_context* handle, int argc, sqlite3_value** argv) {
    lua_State* L = CallbackState(InfoOf(handle)->db);
    if (!L) {
        sqlite3_result_error(handle, "script functions cannot run here", -1);
        return;
    }
    const int top = lua_gettop(L);
    if (PushEntryFunction(L, handle, 1)) {
        CallWithContext(L, handle, argc, argv);
    }
    lua_settop(L, top);
}

void CallStep(sqlite3_context* handle, int argc, sqlite3_value** argv) {
    const FunctionInfo* info = InfoOf(handle);
    lua_State* L = CallbackState(info->db);
    // SQLite hands out one block per group, zero-filled on the first request, so steps is 0 only
    // on the group's first row.
    auto* state = static_cast<AggregateState*>(sqlite3_aggregate_context(handle, sizeof(AggregateState)));
    if (!L || !state) {
        sqlite3_result_error(handle, L ? "out of memory for an aggregate" : "script functions cannot run here", -1);
        return;
    }
    const int top = lua_gettop(L);
    // Fresh aggregate memory may sit where an earlier aggregate's data was kept.
    if (state->steps == 0) {
        ForgetAggregateData(L, info->db, state);
    }
    ++state->steps;
    if (PushEntryFunction(L, handle, 1)) {
        CallWithContext(L, handle, argc, argv);
    }
    lua_settop(L, top);
}

void CallFinal(sqlite3_context* handle) {
    const FunctionInfo* info = InfoOf(handle);
    lua_State* L = CallbackState(info->db);
    if (!L) {
        return;
    }
    const int top = lua_gettop(L);
    if (PushEntryFunction(L, handle, 2)) {
        CallWithContext(L, handle, 0, nullptr);
    }
    // Size 0 asks for the group's block without allocating one; null means none was ever
    // requested, so there is nothing to forget. This comes after the final function, which runs
    // while the data is still stored.
    if (const auto* state = static_cast<AggregateState*>(sqlite3_aggregate_context(handle, 0))) {
        ForgetAggregateData(L, info->db, state);
    }
    lua_settop(L, top);
}

// Without a script to ask, texts compare by their bytes.
int CompareBytes(int lengthA, const void* a, int lengthB, const void* b) {
    // Over the shared length 2, "ab" and "abc" tie, and the length then decides: 0 - 1 puts "ab"
    // first.
    const int common = std::memcmp(a, b, static_cast<std::size_t>(std::min(lengthA, lengthB)));
    return common != 0 ? common : (lengthA > lengthB) - (lengthA < lengthB);
}

int CallCollation(void* data, int lengthA, const void* a, int lengthB, const void* b) {
    const auto* info = static_cast<FunctionInfo*>(data);
    lua_State* L = CallbackState(info->db);
    if (!L) {
        return CompareBytes(lengthA, a, lengthB, b);
    }
    const int top = lua_gettop(L);
    int order = 0;
    if (PushCallbackValue(L, info->db, info->key.c_str(), 1)) {
        lua_pushlstring(L, static_cast<const char*>(a), static_cast<std::size_t>(lengthA));
        lua_pushlstring(L, static_cast<const char*>(b), static_cast<std::size_t>(lengthB));
        if (LuaCall::Protected(L, 2, 1)) {
            // Only the sign counts: 0.5 becomes 1, where a cast to int would give 0. An answer
            // that does not convert to a number reads as 0, so the texts count as equal.
            const lua_Number n = lua_tonumber(L, -1);
            order = (n > 0) - (n < 0);
        }
    }
    lua_settop(L, top);
    return order;
}

int CheckArgumentCount(lua_State* L, int arg) {
    // -1 stands for any number of arguments. The range is checked before the cast, so a large
    // value cannot wrap into a valid one.
    const lua_Integer nargs = luaL_checkinteger(L, arg);
    // SQLite refuses counts beyond its own limit.
    luaL_argcheck(L, nargs >= -1 && nargs <= 0x7fff, arg, "argument count out of range");
    return static_cast<int>(nargs);
}

using Scalar = void (*)(sqlite3_context*, int, sqlite3_value**);
using Final = void (*)(sqlite3_context*);

// The script values at first .. top become the entry; SQLite gets the C callbacks.
int Define(lua_State* L, const char* name, int nargs, Scalar scalar, Scalar step, Final final, int first) {
    Database* db = CheckOpenDatabase(L, 1);
    auto* info = new FunctionInfo{db, EntryKey("function", name, nargs)};
    // info belongs to SQLite from the next call on and may be gone when it returns, so the key is
    // copied first.
    const std::string key = info->key;
    // SQLite destroys the info itself when this call fails.
    const int rc = sqlite3_create_function_v2(db->handle, name, nargs, SQLITE_UTF8, info, scalar, step, final,
                                              DestroyInfo);
    if (rc == SQLITE_OK) {
        StoreCallback(L, 1, key.c_str(), first);
    }
    lua_pushboolean(L, rc == SQLITE_OK);
    return 1;
}

}  // namespace

int CreateFunction(lua_State* L) {
    CheckOpenDatabase(L, 1);
    const char* name = luaL_checkstring(L, 2);
    const int nargs = CheckArgumentCount(L, 3);
    if (lua_isnoneornil(L, 4)) {
        // With the top at 3, the range from 4 to the top is empty, so no values are stored for the
        // key, while the null callbacks remove the function from SQLite.
        lua_settop(L, 3);
        return Define(L, name, nargs, nullptr, nullptr, nullptr, 4);
    }
    luaL_checktype(L, 4, LUA_TFUNCTION);
    // Fills a missing user value with nil, so the entry has both func and userdata.
    lua_settop(L, 5);
    return Define(L, name, nargs, CallScalar, nullptr, nullptr, 4);
}

int CreateAggregate(lua_State* L) {
    CheckOpenDatabase(L, 1);
    const char* name = luaL_checkstring(L, 2);
    const int nargs = CheckArgumentCount(L, 3);
    luaL_checktype(L, 4, LUA_TFUNCTION);
    luaL_checktype(L, 5, LUA_TFUNCTION);
    // The entry becomes step, final, userdata; CallFinal relies on final being second.
    lua_settop(L, 6);
    return Define(L, name, nargs, nullptr, CallStep, CallFinal, 4);
}

int CreateCollation(lua_State* L) {
    Database* db = CheckOpenDatabase(L, 1);
    const char* name = luaL_checkstring(L, 2);
    const bool removing = lua_isnoneornil(L, 3);
    if (!removing) {
        luaL_checktype(L, 3, LUA_TFUNCTION);
    }
    // Removal leaves index 3 beyond the top, so the range to store is empty.
    lua_settop(L, removing ? 2 : 3);
    auto* info = new FunctionInfo{db, EntryKey("collation", name, -2)};
    const std::string key = info->key;
    const int rc = sqlite3_create_collation_v2(db->handle, name, SQLITE_UTF8, info,
                                               removing ? nullptr : CallCollation, DestroyInfo);
    // Unlike a function, a failed collation leaves its info to us.
    if (rc != SQLITE_OK) {
        delete info;
    } else {
        StoreCallback(L, 1, key.c_str(), 3);
    }
    lua_pushboolean(L, rc == SQLITE_OK);
    return 1;
}

}  // namespace luasqlite
