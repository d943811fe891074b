#pragma once

// How values of a C++ type cross into Lua and back. Each specialization offers
//   static std::string Name();                                  the type as messages name it
//   static bool Is(lua_State*, int index);                      whether the value fits
//   static std::optional<T> Check(lua_State*, int index);       the value, or nothing
//   static void Push(lua_State*, const T&);                     Stack: () -> (value)
// Types without a specialization do not compile as arguments or results.
template <class T, class Enable = void>
struct LuaValue;
