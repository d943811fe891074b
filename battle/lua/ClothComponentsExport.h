#pragma once
#include <lua.hpp>

// The particle and the collider shapes as types scripts can hold and find (their values come
// from the character's templates), and the cloth components' names for AddComponent and
// GetComponent, plain or under their namespace.
class ClothComponentsExport {
public:
    static constexpr const char* kName = "SimpleCloth components";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
