/*
 * Moves values between the Lua stack and SQLite, one at a time or a whole row at once. BindValue
 * and SetResult switch on the Lua type and share ExactInt64, so a number becomes an INTEGER under
 * the same rule in both. PushColumn and PushSqlValue switch on the SQLite type and share
 * PushInteger and PushBytes. PushPerColumn lays out rows and declared types alike, with the push
 * for a single column passed in. No state is kept between calls.
 */
#include "core/lua/modules/LuaSqliteValues.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace luasqlite {
namespace {

// 2^63 is exact as a double, but the largest 64-bit integer, 2^63 - 1, is not and rounds up to it.
// The upper bound in the range tests is therefore exclusive.
constexpr lua_Number kTwoTo63 = 9223372036854775808.0;

// Succeeds for whole numbers in range and writes out only then: 3.0 gives 3, while 2.5 and 1e300
// fail.
bool ExactInt64(lua_Number value, sqlite3_int64* out) {
    // The negated form also rejects NaN, which fails every ordered comparison. The range must be
    // settled before the cast below, as converting an out-of-range double is undefined.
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
    // Length comes first because SQLite returns a NULL pointer for an empty blob, which would
    // otherwise be reported as out of memory.
    if (length == 0) {
        lua_pushliteral(L, "");
        return;
    }
    if (!bytes) {
        luaL_error(L, "out of memory reading a column");
    }
    lua_pushlstring(L, static_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

void PushText(lua_State* L, const char* text) {
    if (text) {
        lua_pushstring(L, text);
    } else {
        lua_pushnil(L);
    }
}

void PushColumnName(lua_State* L, sqlite3_stmt* st, int i) {
    const char* name = sqlite3_column_name(st, i);
    if (!name) {
        luaL_error(L, "out of memory reading a column name");
    }
    lua_pushstring(L, name);
}

// [-0, +n] One value per column, made by push, in the given shape.
template <class Push>
int PushPerColumn(lua_State* L, sqlite3_stmt* st, RowShape shape, Push push) {
    const int count = sqlite3_column_count(st);
    if (shape == RowShape::Unpacked) {
        luaL_checkstack(L, count, "too many columns");
        for (int i = 0; i < count; ++i) {
            push(i);
        }
        return count;
    }
    if (shape == RowShape::Named) {
        lua_createtable(L, 0, count);
        for (int i = 0; i < count; ++i) {
            PushColumnName(L, st, i);
            push(i);
            // The table lies below the key and the value, hence -3. Of two columns with the same
            // name the later one wins, and a nil value leaves its key absent.
            lua_rawset(L, -3);
        }
        return 1;
    }
    lua_createtable(L, count, 0);
    for (int i = 0; i < count; ++i) {
        push(i);
        // Column 0 goes to index 1. A NULL column leaves a hole, so the table's length operator
        // need not give the column count.
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}

}  // namespace

void PushInteger(lua_State* L, sqlite3_int64 value) {
    const lua_Number number = static_cast<lua_Number>(value);
    // The round trip shows whether digits were lost: 9007199254740993 becomes 9007199254740992 as
    // a double and goes out as text, while 9007199254740992 stays a number. The bound guards the
    // cast back, since the largest integer rounds up to 2^63.
    if (number >= -kTwoTo63 && number < kTwoTo63 && static_cast<sqlite3_int64>(number) == value) {
        lua_pushnumber(L, number);
        return;
    }
    // The longest text, -9223372036854775808, takes 20 characters and a terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%" PRId64, static_cast<std::int64_t>(value));
    lua_pushstring(L, text);
}

void PushSqlValue(lua_State* L, sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        PushInteger(L, sqlite3_value_int64(value));
        break;
    case SQLITE_FLOAT:
        lua_pushnumber(L, sqlite3_value_double(value));
        break;
    case SQLITE_TEXT: {
        // Text is fetched before its byte count, because fetching may convert it to UTF-8 and
        // change the length. Separate statements fix that order; function arguments have none.
        const unsigned char* text = sqlite3_value_text(value);
        PushBytes(L, text, sqlite3_value_bytes(value));
        break;
    }
    case SQLITE_BLOB: {
        const void* blob = sqlite3_value_blob(value);
        PushBytes(L, blob, sqlite3_value_bytes(value));
        break;
    }
    default:
        lua_pushnil(L);
        break;
    }
}

bool SetResult(lua_State* L, sqlite3_context* ctx, int index) {
    switch (lua_type(L, index)) {
    // An absent value counts as nil, so a script function that returns nothing yields NULL.
    case LUA_TNONE:
    case LUA_TNIL:
        sqlite3_result_null(ctx);
        return true;
    case LUA_TBOOLEAN:
        sqlite3_result_int(ctx, lua_toboolean(L, index) ? 1 : 0);
        return true;
    case LUA_TNUMBER: {
        const lua_Number number = lua_tonumber(L, index);
        sqlite3_int64 integer = 0;
        if (ExactInt64(number, &integer)) {
            sqlite3_result_int64(ctx, integer);
        } else {
            sqlite3_result_double(ctx, number);
        }
        return true;
    }
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        sqlite3_result_text64(ctx, text, length, SQLITE_TRANSIENT, SQLITE_UTF8);
        return true;
    }
    default:
        return false;
    }
}

// True means only that the type can be bound. A parameter index out of range still returns true,
// with SQLite's error in *rc, so callers must check both.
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
    // The type is read first, because SQLite leaves it undefined once an accessor has converted
    // the value.
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        PushInteger(L, sqlite3_column_int64(st, i));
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
    return PushPerColumn(L, st, shape, [L, st](int i) { PushColumn(L, st, i); });
}

void PushDeclaredType(lua_State* L, sqlite3_stmt* st, int i) { PushText(L, sqlite3_column_decltype(st, i)); }

// Needs no current row. In the named shape, a column that is an expression has no entry at all,
// since its type is nil.
int PushDeclaredTypes(lua_State* L, sqlite3_stmt* st, RowShape shape) {
    return PushPerColumn(L, st, shape, [L, st](int i) { PushDeclaredType(L, st, i); });
}

}  // namespace luasqlite
