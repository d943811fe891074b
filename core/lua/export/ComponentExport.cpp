/*
 * Adds script methods to the Component class in three groups: access to other components, pose,
 * and rectangle layout. Each lambda receives the component as its first argument and forwards to
 * ComponentAccess or ComponentExt. Component lookups start from the owning game object or
 * transform, so a script can call them on whichever component it holds.
 */
#include "core/lua/export/ComponentExport.h"

#include <string_view>

#include "core/ComponentExt.h"
#include "core/lua/bind/ComponentAccess.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/scene/Component.h"

using engine::Component;
using Ext = ComponentExt;

namespace {

// The number passed last to ComponentAccess matches the Lua position of the type argument,
// counting the component itself as 1. It has to change if parameters are added before the type.
void addComponentAccess(LuaClass<Component>& cls) {
    cls.Method("GetComponent",
               [](Component& c, const ComponentTypeArg& type) { return ComponentAccess::Get(*c.gameObject(), type, 2); })
        .Method("AddComponent",
                [](Component& c, const ComponentTypeArg& type) { return ComponentAccess::Add(*c.gameObject(), type, 2); })
        .Method("NodeByName", [](Component& c, std::string_view path) { return Ext::NodeByName(&c, path); })
        .Method("ComponentByName",
                [](Component& c, std::string_view path, const ComponentTypeArg& type) {
                    // The path comes before the type here, so the type is argument 3, and the
                    // search starts at the transform instead of the game object.
                    return ComponentAccess::ByName(*c.transform(), path, type, 3);
                })
        .Method("ComponentsByName",
                [](Component& c, const ComponentTypeArg& type) { return ComponentAccess::GetAll(*c.gameObject(), type, 2); })
        .Method("SetActive", [](Component& c, bool active) { Ext::SetActive(&c, active); });
}

// X, Y and Z are each registered twice, as a getter and a setter told apart by their arguments:
// c:X() reads, c:X(5) writes.
void addPose(LuaClass<Component>& cls) {
    cls.Method("SetLocalPosition", [](Component& c, float x, float y, float z) { Ext::SetLocalPosition(&c, x, y, z); })
        .Method("SetWorldPosition", [](Component& c, float x, float y, float z) { Ext::SetWorldPosition(&c, x, y, z); })
        .Method("SetLocalScale", [](Component& c, float x, float y, float z) { Ext::SetLocalScale(&c, x, y, z); })
        .Method("SetLocalRotation", [](Component& c, float x, float y, float z) { Ext::SetLocalRotation(&c, x, y, z); })
        .Method("X", [](Component& c) { return Ext::X(&c); })
        .Method("X", [](Component& c, float v) { Ext::X(&c, v); })
        .Method("Y", [](Component& c) { return Ext::Y(&c); })
        .Method("Y", [](Component& c, float v) { Ext::Y(&c, v); })
        .Method("Z", [](Component& c) { return Ext::Z(&c); })
        .Method("Z", [](Component& c, float v) { Ext::Z(&c, v); });
}

// Bound on Component, so scripts can call these without first fetching the RectTransform.
void addRectSetters(LuaClass<Component>& cls) {
    cls.Method("SetAnchor", [](Component& c, float x, float y, float x2, float y2) { Ext::SetAnchor(&c, x, y, x2, y2); })
        .Method("SetOffset", [](Component& c, float x, float y, float x2, float y2) { Ext::SetOffset(&c, x, y, x2, y2); })
        .Method("SetSizeDelta", [](Component& c, float w, float h) { Ext::SetSizeDelta(&c, w, h); })
        .Method("SetWidth", [](Component& c, float width) { Ext::SetWidth(&c, width); })
        .Method("SetHeight", [](Component& c, float height) { Ext::SetHeight(&c, height); });
}

}  // namespace

// Component itself is declared with the engine's base types; this adds to it.
void ComponentExport::Register(lua_State* L) {
    // One builder is passed to all three helpers. Their method names do not overlap, so the order
    // of the calls does not matter.
    LuaClass<Component> cls(L, "Component");
    addComponentAccess(cls);
    addPose(cls);
    addRectSetters(cls);
}
