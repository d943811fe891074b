#pragma once
#include <lua.hpp>
#include <sqlite3.h>

// Conversions between Lua values and SQLite values. Strings cross in both directions with
// their length, so text and blobs may hold zero bytes.
namespace luasqlite {

enum class RowShape { Array, Named, Unpacked };

// Binds the value at index to parameter n: nil or none -> NULL, boolean -> 0/1, a number with
// an exact 64-bit integer value -> INTEGER, other numbers -> REAL, string -> TEXT. Returns
// false, binding nothing, for any other type; otherwise *rc holds SQLite's result.
bool BindValue(lua_State* L, sqlite3_stmt* st, int n, int index, int* rc);

// [-0, +1] An integer as a number when a double holds it exactly, else as its decimal text, so
// no digit is lost (Lua 5.1 numbers are doubles).
void PushInteger(lua_State* L, sqlite3_int64 value);
// [-0, +1] An argument of a script function.
void PushSqlValue(lua_State* L, sqlite3_value* value);
// Sets a script function's result from the value at index with the same rules as BindValue;
// false, setting nothing, for a type that has no SQL value.
bool SetResult(lua_State* L, sqlite3_context* ctx, int index);

// [-0, +1] The value of column i of the current row.
void PushColumn(lua_State* L, sqlite3_stmt* st, int i);
// [-0, +1] The names of the result columns, 1-based.
void PushColumnNames(lua_State* L, sqlite3_stmt* st);
// [-0, +n] The current row in the given shape; returns how many values it pushed.
int PushRow(lua_State* L, sqlite3_stmt* st, RowShape shape);
// [-0, +n] The declared types of the result columns in the given shape (nil for a column that is
// an expression); returns how many values it pushed.
int PushDeclaredTypes(lua_State* L, sqlite3_stmt* st, RowShape shape);
// [-0, +1] The declared type of column i, or nil.
void PushDeclaredType(lua_State* L, sqlite3_stmt* st, int i);

}  // namespace luasqlite
