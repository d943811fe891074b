/*
 * Binds Transform to Lua as a kind of engine::Component. Register passes one class object through
 * five groups: pose properties, LookAt, the hierarchy, lookups and pose helpers. Simple members go
 * straight to Transform, the shorthand setters go to TransformExt with the transform as a pointer,
 * and component calls go to ComponentAccess, mostly by way of the transform's game object. Scripts
 * can therefore use many of the same calls on a Transform as on a GameObject.
 */
#include "core/lua/export/TransformExport.h"

#include <string_view>

#include "core/TransformExt.h"
#include "core/lua/bind/ComponentAccess.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/scene/Transform.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Ext = TransformExt;

namespace {

// The forward, right and up directions have no setter here; scripts turn the transform through the
// rotation and angle properties. The point conversions accept a Vector3 or three numbers, which
// are packed into one before the same call, so TransformPoint(1, 2, 3) equals passing the vector
// (1, 2, 3).
void addPoseProperties(LuaClass<Transform>& cls) {
    cls.Property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .Property("position", &Transform::position, &Transform::setPosition)
        .Property("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
        .Property("rotation", &Transform::rotation, &Transform::setRotation)
        .Property("localScale", &Transform::localScale, &Transform::setLocalScale)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles)
        .Property("forward", &Transform::forward)
        .Property("right", &Transform::right)
        .Property("up", &Transform::up)
        .Method("TransformPoint", [](Transform& t, const Vector3& p) { return t.TransformPoint(p); })
        .Method("TransformPoint", [](Transform& t, float x, float y, float z) { return t.TransformPoint({x, y, z}); })
        .Method("InverseTransformPoint", [](Transform& t, const Vector3& p) { return t.InverseTransformPoint(p); })
        .Method("InverseTransformPoint",
                [](Transform& t, float x, float y, float z) { return t.InverseTransformPoint({x, y, z}); });
}

// LookAt(point [, up]) and LookAt(target [, up]) turn towards a world point; LookAt(x, y, z) is
// the helper that looks along a direction.
void addLookAt(LuaClass<Transform>& cls) {
    // Leaving out the last argument of the first two forms means Vector3::up(). The target form
    // reads the other transform's position once, at the call, so the transform does not follow a
    // target that moves later. The form with three numbers takes no up vector.
    cls.Method("LookAt", &Transform::LookAt, LuaDefaults(Vector3::up()))
        .Method("LookAt", [](Transform& t, Transform& target, const Vector3& up) { t.LookAt(target.position(), up); },
                LuaDefaults(Vector3::up()))
        .Method("LookAt", [](Transform& t, float x, float y, float z) { Ext::LookAt(&t, x, y, z); });
}

// GetChild gives the child's scene object, as the helper family does on every receiver.
void addHierarchy(LuaClass<Transform>& cls) {
    // Assigning parent passes true as the second argument of SetParent, which is also the default
    // of the bound method. So t.parent = p and t:SetParent(p) do the same, and a script that wants
    // false has to call t:SetParent(p, false).
    cls.Property("parent", &Transform::parent, [](Transform& t, Transform* parent) { t.SetParent(parent, true); })
        .Property("childCount", &Transform::childCount)
        .Method("SetParent", &Transform::SetParent, LuaDefaults(true))
        .Method("GetChild", [](Transform& t, int index) { return Ext::GetChild(&t, index); })
        .Method("Find", [](Transform& t, std::string_view path) { return t.Find(path); })
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling);
}

// ComponentByName searches from the transform itself, while the calls that take only a type work
// on its game object.
void addLookups(LuaClass<Transform>& cls) {
    cls.Method("NodeByName", [](Transform& t, std::string_view path) { return Ext::NodeByName(&t, path); })
        .Method("ComponentByName",
                [](Transform& t, std::string_view path, const ComponentTypeArg& type) {
                    // The type is the third argument of the script's call, after the receiver and
                    // the path; in the calls below without a path it is the second. The number has
                    // to stay in step with the lambda's parameters.
                    return ComponentAccess::ByName(t, path, type, 3);
                })
        .Method("ComponentsByName",
                [](Transform& t, const ComponentTypeArg& type) { return ComponentAccess::GetAll(*t.gameObject(), type, 2); })
        .Method("AddComponent",
                [](Transform& t, const ComponentTypeArg& type) { return ComponentAccess::Add(*t.gameObject(), type, 2); })
        .Method("GetComponent",
                [](Transform& t, const ComponentTypeArg& type) { return ComponentAccess::Get(*t.gameObject(), type, 2); })
        .Method("SetActive", [](Transform& t, bool active) { Ext::SetActive(&t, active); });
}

// The helpers repeat the names and argument forms of the GameObject binding, so a change to one
// list usually belongs in the other too. As there, X, Y and Z read without an argument and write
// with one.
void addPoseHelpers(LuaClass<Transform>& cls) {
    cls.Method("SetLocalPosition", [](Transform& t, float x, float y, float z) { Ext::SetLocalPosition(&t, x, y, z); })
        .Method("SetLocalPosition", [](Transform& t, const Vector3& p) { Ext::SetLocalPosition(&t, p); })
        .Method("SetWorldPosition", [](Transform& t, float x, float y, float z) { Ext::SetWorldPosition(&t, x, y, z); })
        .Method("SetLocalScale", [](Transform& t, float x, float y, float z) { Ext::SetLocalScale(&t, x, y, z); })
        .Method("SetLocalRotation", [](Transform& t, float x, float y, float z) { Ext::SetLocalRotation(&t, x, y, z); })
        .Method("SetLocalRotation", [](Transform& t, const Quaternion& q) { Ext::SetLocalRotation(&t, q); })
        .Method("SetRotation", [](Transform& t, const Quaternion& q) { Ext::SetRotation(&t, q); })
        .Method("X", [](Transform& t) { return Ext::X(&t); })
        .Method("X", [](Transform& t, float v) { Ext::X(&t, v); })
        .Method("Y", [](Transform& t) { return Ext::Y(&t); })
        .Method("Y", [](Transform& t, float v) { Ext::Y(&t, v); })
        .Method("Z", [](Transform& t) { return Ext::Z(&t); })
        .Method("Z", [](Transform& t, float v) { Ext::Z(&t, v); })
        .Method("DrawLine", [](Transform& t, float x1, float y1, float z1, float x2, float y2, float z2, float rate) {
            // The six coordinates form two points, the first three numbers being the start of the
            // list and the next three the second point; rate comes last.
            Ext::DrawLine(&t, x1, y1, z1, x2, y2, z2, rate);
        });
}

}  // namespace

void TransformExport::Register(lua_State* L) {
    // The class object is a local that the group functions share by reference, so everything they
    // add lands in the same Lua class.
    LuaClass<Transform> cls(L, "Transform");
    cls.Base<engine::Component>();
    addPoseProperties(cls);
    addLookAt(cls);
    addHierarchy(cls);
    addLookups(cls);
    addPoseHelpers(cls);
}
