#pragma once
#include <lua.hpp>

// The engine's clips, sources and listener as scripts see them in a sound slot's record; the
// source and listener are also nameable in GetComponent.
class AudioTypesExport {
public:
    static constexpr const char* kName = "audio types";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
