#include "core/lua/modules/LuaSqliteValues.h"

#include <cmath>

namespace luasqlite {
namespace {

bool ExactInt64(lua_Number value, sqlite3_int64* out) {
    constexpr lua_Number kTwoTo63 = 9223372036854775808.0;
    if (!(value >= -kTwoTo63 && value < kTwoTo63) || value != std::trunc(value)) {
        return false;
    }
    *out = static_cast<sqlite3_int64>(value);
    return true;
}

int BindNumber(sqlite3_stmt* st, int n, lua_Number value) {
    sqlite3_int64 integer = 0;
    if (ExactInt64(value, &integer)) {
        return sqlite3_bind_int64(st, n, integer);
    }
    return sqlite3_bind_double(st, n, value);
}

// A NULL pointer for a non-empty value means SQLite ran out of memory converting it.
void PushBytes(lua_State* L, const void* bytes, int length) {
    if (length == 0) {
        lua_pushliteral(L, "");
        return;
    }
    if (!bytes) {
        luaL_error(L, "out of memory reading a column");
    }
    lua_pushlstring(L, static_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

void PushColumnName(lua_State* L, sqlite3_stmt* st, int i) {
    const char* name = sqlite3_column_name(st, i);
    if (!name) {
        luaL_error(L, "out of memory reading a column name");
    }
    lua_pushstring(L, name);
}

}  // namespace

bool BindValue(lua_State* L, sqlite3_stmt* st, int n, int index, int* rc) {
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
        *rc = sqlite3_bind_null(st, n);
        return true;
    case LUA_TBOOLEAN:
        *rc = sqlite3_bind_int(st, n, lua_toboolean(L, index) ? 1 : 0);
        return true;
    case LUA_TNUMBER:
        *rc = BindNumber(st, n, lua_tonumber(L, index));
        return true;
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        *rc = sqlite3_bind_text64(st, n, text, length, SQLITE_TRANSIENT, SQLITE_UTF8);
        return true;
    }
    default:
        return false;
    }
}

void PushColumn(lua_State* L, sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        lua_pushnumber(L, static_cast<lua_Number>(sqlite3_column_int64(st, i)));
        break;
    case SQLITE_FLOAT:
        lua_pushnumber(L, sqlite3_column_double(st, i));
        break;
    case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(st, i);
        PushBytes(L, text, sqlite3_column_bytes(st, i));
        break;
    }
    case SQLITE_BLOB: {
        const void* blob = sqlite3_column_blob(st, i);
        PushBytes(L, blob, sqlite3_column_bytes(st, i));
        break;
    }
    default:
        lua_pushnil(L);
        break;
    }
}

void PushColumnNames(lua_State* L, sqlite3_stmt* st) {
    const int count = sqlite3_column_count(st);
    lua_createtable(L, count, 0);
    for (int i = 0; i < count; ++i) {
        PushColumnName(L, st, i);
        lua_rawseti(L, -2, i + 1);
    }
}

int PushRow(lua_State* L, sqlite3_stmt* st, RowShape shape) {
    const int count = sqlite3_column_count(st);
    if (shape == RowShape::Unpacked) {
        luaL_checkstack(L, count, "too many columns");
        for (int i = 0; i < count; ++i) {
            PushColumn(L, st, i);
        }
        return count;
    }
    if (shape == RowShape::Named) {
        lua_createtable(L, 0, count);
        for (int i = 0; i < count; ++i) {
            PushColumnName(L, st, i);
            PushColumn(L, st, i);
            lua_rawset(L, -3);
        }
        return 1;
    }
    lua_createtable(L, count, 0);
    for (int i = 0; i < count; ++i) {
        PushColumn(L, st, i);
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}

}  // namespace luasqlite
