/*
 * Gives scripts flat calls that take a scene object and pass its transform on to TransformExt or
 * RectTransformExt. Two calls do their own work: ComponentsByName asks the object directly, and
 * AddLocalPosition computes the new position here. The object is dereferenced without a test, so
 * it must not be null. Lookups report a miss as null, and nothing is stored between calls.
 */
#pragma once
#include "core/RectTransformExt.h"
#include "core/TransformExt.h"

// The scene-graph helpers on a scene object; each acts on the object's transform.
class GameObjectExt {
public:
    using GameObject = engine::GameObject;
    using Transform = engine::Transform;
    using Component = engine::Component;

    static Transform* NodeByName(GameObject* o, std::string_view path) { return TransformExt::NodeByName(o->transform(), path); }
    // Null when no node lies at the path as well as when the node lacks the component, so the
    // caller cannot tell the two apart.
    static Component* ComponentByName(GameObject* o, std::string_view path, std::string_view typeName) {
        return TransformExt::ComponentByName(o->transform(), path, typeName);
    }
    template <class T>
    static T* ComponentByName(GameObject* o, std::string_view path) { return TransformExt::ComponentByName<T>(o->transform(), path); }
    // Looks at this object only, not at its children.
    static std::vector<Component*> ComponentsByName(GameObject* o, std::string_view typeName) { return o->GetComponents(typeName); }
    // Returns the component already there and adds one only when there is none, so repeated calls
    // do not pile up duplicates.
    template <class T>
    static T* AttachComponent(GameObject* o) { return TransformExt::AttachComponent<T>(o->transform()); }
    // Does nothing when the object has no such component; otherwise one is destroyed per call.
    template <class T>
    static void RemoveComponent(GameObject* o) { TransformExt::RemoveComponent<T>(o->transform()); }

    // Local values are relative to the parent; SetWorldPosition below takes scene coordinates
    // instead.
    static void SetLocalPosition(GameObject* o, float x, float y, float z) { TransformExt::SetLocalPosition(o->transform(), x, y, z); }
    static void SetLocalPosition(GameObject* o, const engine::Vector3& p) { TransformExt::SetLocalPosition(o->transform(), p); }
    static void SetWorldPosition(GameObject* o, float x, float y, float z) { TransformExt::SetWorldPosition(o->transform(), x, y, z); }
    // Moves by an offset rather than to a place: from (1, 2, 3), an offset of (0, 5, 0) gives (1,
    // 7, 3).
    static void AddLocalPosition(GameObject* o, float x, float y, float z) {
        o->transform()->setLocalPosition(o->transform()->localPosition() + engine::Vector3{x, y, z});
    }
    static void SetLocalScale(GameObject* o, float x, float y, float z) { TransformExt::SetLocalScale(o->transform(), x, y, z); }
    // Three numbers are taken as Euler angles, while the overload below takes a finished
    // quaternion.
    static void SetLocalRotation(GameObject* o, float x, float y, float z) { TransformExt::SetLocalRotation(o->transform(), x, y, z); }
    static void SetLocalRotation(GameObject* o, const engine::Quaternion& q) { TransformExt::SetLocalRotation(o->transform(), q); }
    // Sets the world rotation, unlike the two local forms above.
    static void SetRotation(GameObject* o, const engine::Quaternion& q) { TransformExt::SetRotation(o->transform(), q); }
    // With a value, X, Y and Z replace that one local coordinate and keep the other two; without
    // one they read it.
    static void X(GameObject* o, float v) { TransformExt::X(o->transform(), v); }
    static void Y(GameObject* o, float v) { TransformExt::Y(o->transform(), v); }
    static void Z(GameObject* o, float v) { TransformExt::Z(o->transform(), v); }
    static float X(GameObject* o) { return TransformExt::X(o->transform()); }
    static float Y(GameObject* o) { return TransformExt::Y(o->transform()); }
    static float Z(GameObject* o) { return TransformExt::Z(o->transform()); }

    // The rectangle setters do nothing on an object without a rect transform.
    static void SetAnchor(GameObject* o, float x, float y, float x2, float y2) {
        // The first pair is the maximum corner: (1, 1, 0, 0) sets the maximum to (1, 1) and the
        // minimum to (0, 0).
        if (auto* r = RectTransformExt::Of(o->transform())) RectTransformExt::SetAnchor(r, x, y, x2, y2);
    }
    static void SetOffset(GameObject* o, float x, float y, float x2, float y2) {
        // Uses the same corner order as SetAnchor, maximum before minimum.
        if (auto* r = RectTransformExt::Of(o->transform())) RectTransformExt::SetOffset(r, x, y, x2, y2);
    }
    static void SetSizeDelta(GameObject* o, float w, float h) {
        if (auto* r = RectTransformExt::Of(o->transform())) RectTransformExt::SetSizeDelta(r, w, h);
    }
    static void SetWidth(GameObject* o, float width) {
        if (auto* r = RectTransformExt::Of(o->transform())) RectTransformExt::SetWidth(r, width);
    }
    static void SetHeight(GameObject* o, float height) {
        if (auto* r = RectTransformExt::Of(o->transform())) RectTransformExt::SetHeight(r, height);
    }

    // Null when the transform has no child at this index.
    static GameObject* GetChild(GameObject* o, int index) { return TransformExt::GetChild(o->transform(), index); }
    // Moves the object under `parent` (to the root for null), keeping its world pose.
    static void SetParent(GameObject* o, GameObject* parent) {
        o->transform()->SetParent(parent ? parent->transform() : nullptr, true);
    }
};
