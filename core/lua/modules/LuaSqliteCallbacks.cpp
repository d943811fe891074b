/*
 * Stores script callbacks in the environment table of their database object and fetches them when
 * SQLite calls back. RememberDatabase enters the object in a weak registry table keyed by the
 * Database address; PushCallbacks follows that address to the object and then to its environment.
 * StoreCallback writes entries there, PushCallback and PushCallbackValue read them, and CallHook
 * runs what was pushed. RememberDatabase must come first, or lookups find no object.
 */
#include "core/lua/modules/LuaSqliteCallbacks.h"

#include "core/lua/bind/LuaCall.h"

namespace luasqlite {
namespace {

constexpr const char* kObjects = "lsqlite3.objects";

// [-0, +1] The weak table from connection to database object.
void PushObjects(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, kObjects);
    if (lua_istable(L, -1)) {
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    // Weak values let the collector take a database object even though this table lists it.
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kObjects);
}

}  // namespace

// The key is the connection's address as light userdata, so no string or reference to the object
// is needed. Only the environment table stays on the stack.
bool PushCallbacks(lua_State* L, const Database* db) {
    PushObjects(L);
    lua_pushlightuserdata(L, const_cast<Database*>(db));
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (!lua_isuserdata(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    lua_getfenv(L, -1);
    lua_remove(L, -2);
    return true;
}

// The index must be absolute since the function pushes before using it. The fresh environment also
// separates this object's callbacks from those of other databases.
void RememberDatabase(lua_State* L, int index, Database* db) {
    lua_newtable(L);
    lua_setfenv(L, index);
    PushObjects(L);
    lua_pushlightuserdata(L, db);
    lua_pushvalue(L, index);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void StoreCallback(lua_State* L, int dbIndex, const char* key, int first) {
    // With first = 2 and top = 4 the entry becomes {v2, v3, v4, n = 3}. When first is top + 1 the
    // count is 0, and the nil stored below removes the entry.
    const int count = lua_gettop(L) - first + 1;
    lua_getfenv(L, dbIndex);
    if (count > 0) {
        // The count is kept beside the values: a nil user value would end the array part.
        lua_createtable(L, count, 1);
        for (int i = 0; i < count; ++i) {
            lua_pushvalue(L, first + i);
            lua_rawseti(L, -2, i + 1);
        }
        lua_pushinteger(L, count);
        lua_setfield(L, -2, "n");
    } else {
        lua_pushnil(L);
    }
    lua_setfield(L, -2, key);
    lua_settop(L, first - 1);
}

// Replacing the whole table also drops aggregate data, which is kept in the same place.
void ForgetCallbacks(lua_State* L, int dbIndex) {
    lua_newtable(L);
    lua_setfenv(L, dbIndex);
}

// A quiet count above zero blocks callbacks even while a Lua state is set.
lua_State* CallbackState(const Database* db) { return db->quiet > 0 ? nullptr : db->L; }

namespace {

// [-0, +1] The entry stored under key and its value count; 0, pushing nothing, without one.
int PushEntry(lua_State* L, const Database* db, const char* key) {
    // SQLite may call back deep inside another C function, so stack room has to be secured before
    // anything is pushed. A result of 0 must mean an empty push, which holds because StoreCallback
    // never writes an entry with n = 0.
    if (!lua_checkstack(L, LUA_MINSTACK) || !PushCallbacks(L, db)) {
        return 0;
    }
    lua_getfield(L, -1, key);
    lua_remove(L, -2);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return 0;
    }
    lua_getfield(L, -1, "n");
    const int count = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return count;
}

}  // namespace

bool PushCallbackValue(lua_State* L, const Database* db, const char* key, int which) {
    const int count = PushEntry(L, db, key);
    if (count == 0) {
        return false;
    }
    // With three values stored, both 0 and 5 select the third. The value itself may be nil and
    // still counts as found.
    if (which < 1 || which > count) {
        which = count;
    }
    lua_rawgeti(L, -1, which);
    lua_remove(L, -2);
    return true;
}

int PushCallback(lua_State* L, const Database* db, const char* key) {
    const int count = PushEntry(L, db, key);
    if (count == 0) {
        return 0;
    }
    const int entry = lua_gettop(L);
    // The extra LUA_MINSTACK leaves room for the arguments the caller pushes after the function.
    if (!lua_checkstack(L, count + LUA_MINSTACK)) {
        lua_pop(L, 1);
        return 0;
    }
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, entry, i);
    }
    // Removing the entry moves the values down one slot, so the first value lands where the entry
    // was.
    lua_remove(L, entry);
    return count;
}

bool CallHook(lua_State* L, int nargs, bool* answer) {
    // On failure *answer is not written, so the caller's initial value stands. One result is
    // requested, so a function that returns nothing counts as false.
    if (!LuaCall::Protected(L, nargs, 1)) {
        return false;
    }
    if (answer) {
        *answer = lua_toboolean(L, -1) != 0;
    }
    lua_pop(L, 1);
    return true;
}

}  // namespace luasqlite
