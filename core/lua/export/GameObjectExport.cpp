/*
 * Binds GameObject to Lua in four groups: the object's own members, lookups in the scene graph,
 * pose setters and rectangle setters. Register names engine::Object as the base and then passes
 * the same class object through the group functions. Calls from scripts go either straight to
 * GameObject, to the GameObjectExt helpers, which take the object as a pointer, or to
 * ComponentAccess when a component type is involved.
 */
#include "core/lua/export/GameObjectExport.h"

#include <string>
#include <string_view>

#include "core/GameObjectExt.h"
#include "core/lua/bind/ComponentAccess.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/scene/GameObject.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Ext = GameObjectExt;

namespace {

// The transform and the two active flags are bound without a setter, so scripts read them as
// properties and change activation through SetActive.
void addObjectMembers(LuaClass<GameObject>& cls) {
    // New may be called without a name: New() then creates an object called "GameObject", just as
    // New("GameObject") does.
    cls.Static("New", [](std::string name) { return GameObject::Create(std::move(name)); }, LuaDefaults(std::string("GameObject")))
        .Static("Find", [](std::string_view name) { return GameObject::Find(name); })
        .Static("FindWithTag", [](std::string_view tag) { return GameObject::FindWithTag(tag); })
        .Property("transform", &GameObject::transform)
        .Property("tag", &GameObject::tag, &GameObject::setTag)
        .Property("layer", &GameObject::layer, &GameObject::setLayer)
        .Property("activeSelf", &GameObject::activeSelf)
        .Property("activeInHierarchy", &GameObject::activeInHierarchy)
        .Method("SetActive", &GameObject::SetActive)
        .Method("CompareTag", &GameObject::CompareTag)
        .Method("AddComponent", [](GameObject& o, const ComponentTypeArg& type) { return ComponentAccess::Add(o, type, 2); })
        .Method("GetComponent", [](GameObject& o, const ComponentTypeArg& type) { return ComponentAccess::Get(o, type, 2); });
}

// The number given to ComponentAccess matches the place of the type argument in the script's call,
// counting the receiver as 1. In ComponentsByName(type) the type is at 2. It has to change if
// arguments are added before the type.
void addLookups(LuaClass<GameObject>& cls) {
    cls.Method("NodeByName", [](GameObject& o, std::string_view path) { return Ext::NodeByName(&o, path); })
        .Method("ComponentByName",
                [](GameObject& o, std::string_view path, const ComponentTypeArg& type) {
                    // With the receiver at 1 and the path at 2, the type is at 3. The search
                    // starts from the object's transform, not from the object itself.
                    return ComponentAccess::ByName(*o.transform(), path, type, 3);
                })
        .Method("ComponentsByName", [](GameObject& o, const ComponentTypeArg& type) { return ComponentAccess::GetAll(o, type, 2); })
        .Method("GetChild", [](GameObject& o, int index) { return Ext::GetChild(&o, index); })
        .Method("SetParent", [](GameObject& o, GameObject* parent) { Ext::SetParent(&o, parent); });
}

// Several names are bound twice with different arguments. SetLocalPosition takes three numbers or
// one Vector3, and SetLocalRotation three numbers or one Quaternion. X, Y and Z read with no
// argument and write with one, so o:X() returns the value and o:X(5) sets it to 5.
void addPose(LuaClass<GameObject>& cls) {
    cls.Method("SetLocalPosition", [](GameObject& o, float x, float y, float z) { Ext::SetLocalPosition(&o, x, y, z); })
        .Method("SetLocalPosition", [](GameObject& o, const Vector3& p) { Ext::SetLocalPosition(&o, p); })
        .Method("SetWorldPosition", [](GameObject& o, float x, float y, float z) { Ext::SetWorldPosition(&o, x, y, z); })
        .Method("AddLocalPosition", [](GameObject& o, float x, float y, float z) { Ext::AddLocalPosition(&o, x, y, z); })
        .Method("SetLocalScale", [](GameObject& o, float x, float y, float z) { Ext::SetLocalScale(&o, x, y, z); })
        .Method("SetLocalRotation", [](GameObject& o, float x, float y, float z) { Ext::SetLocalRotation(&o, x, y, z); })
        .Method("SetLocalRotation", [](GameObject& o, const Quaternion& q) { Ext::SetLocalRotation(&o, q); })
        .Method("SetRotation", [](GameObject& o, const Quaternion& q) { Ext::SetRotation(&o, q); })
        .Method("X", [](GameObject& o) { return Ext::X(&o); })
        .Method("X", [](GameObject& o, float v) { Ext::X(&o, v); })
        .Method("Y", [](GameObject& o) { return Ext::Y(&o); })
        .Method("Y", [](GameObject& o, float v) { Ext::Y(&o, v); })
        .Method("Z", [](GameObject& o) { return Ext::Z(&o); })
        .Method("Z", [](GameObject& o, float v) { Ext::Z(&o, v); });
}

void addRectSetters(LuaClass<GameObject>& cls) {
    // SetAnchor and SetOffset take two points as four numbers, the first point's x and y before
    // the second's: SetAnchor(0, 0, 1, 1) passes (0, 0) and then (1, 1).
    cls.Method("SetAnchor", [](GameObject& o, float x, float y, float x2, float y2) { Ext::SetAnchor(&o, x, y, x2, y2); })
        .Method("SetOffset", [](GameObject& o, float x, float y, float x2, float y2) { Ext::SetOffset(&o, x, y, x2, y2); })
        .Method("SetSizeDelta", [](GameObject& o, float w, float h) { Ext::SetSizeDelta(&o, w, h); })
        .Method("SetWidth", [](GameObject& o, float width) { Ext::SetWidth(&o, width); })
        .Method("SetHeight", [](GameObject& o, float height) { Ext::SetHeight(&o, height); });
}

}  // namespace

void GameObjectExport::Register(lua_State* L) {
    LuaClass<GameObject> cls(L, "GameObject");
    cls.Base<engine::Object>();
    addObjectMembers(cls);
    addLookups(cls);
    addPose(cls);
    addRectSetters(cls);
}
