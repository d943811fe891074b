#pragma once
#include <lua.hpp>

// The UI kits' and the scene's drawable types, the asset kinds the binders hand over, the
// lifetime holders and the atlas and self-loading components, as scripts see them: enough to read
// what a binder bound. The components are also made nameable in AddComponent and GetComponent.
class KitTypesExport {
public:
    static constexpr const char* kName = "kit types";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
