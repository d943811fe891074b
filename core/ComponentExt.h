/*
 * Lets code that holds only a component reach the scene-graph helpers without first fetching its
 * object or transform. Each call takes one hop from the component and forwards its arguments
 * unchanged: lookups by path, positions, scale and rotation go through the transform to
 * TransformExt, layout values go through the object to GameObjectExt, and plain component access
 * and activation go to the object itself. No state is kept here, and the component is dereferenced
 * unchecked, so it must not be null.
 */
#pragma once
#include "core/GameObjectExt.h"

// The scene-graph helpers on any component; each acts on the component's object or transform.
class ComponentExt {
public:
    using Component = engine::Component;
    using Transform = engine::Transform;

    // The path is resolved by TransformExt with this component's transform as the starting point.
    static Transform* NodeByName(Component* c, std::string_view path) { return TransformExt::NodeByName(c->transform(), path); }
    static Component* ComponentByName(Component* c, std::string_view path, std::string_view typeName) {
        return TransformExt::ComponentByName(c->transform(), path, typeName);
    }
    // The template form returns T*, while the form taking a type name returns the base Component*.
    template <class T>
    static T* ComponentByName(Component* c, std::string_view path) { return TransformExt::ComponentByName<T>(c->transform(), path); }
    static std::vector<Component*> ComponentsByName(Component* c, std::string_view typeName) {
        return c->gameObject()->GetComponents(typeName);
    }
    template <class T>
    static T* AddComponent(Component* c) { return c->gameObject()->AddComponent<T>(); }
    static Component* GetComponent(Component* c, std::string_view typeName) { return c->gameObject()->GetComponent(typeName); }
    template <class T>
    static T* GetComponent(Component* c) { return c->gameObject()->GetComponent<T>(); }
    // Goes through TransformExt, unlike AddComponent, which calls the object directly; the two are
    // separate routes and not aliases.
    template <class T>
    static T* AttachComponent(Component* c) { return TransformExt::AttachComponent<T>(c->transform()); }
    // T selects what is removed; the component passed in only leads to the object.
    template <class T>
    static void RemoveComponent(Component* c) { TransformExt::RemoveComponent<T>(c->transform()); }

    // Acts on the whole object, not just on this component.
    static void SetActive(Component* c, bool active) { c->gameObject()->SetActive(active); }
    static void SetLocalPosition(Component* c, float x, float y, float z) { TransformExt::SetLocalPosition(c->transform(), x, y, z); }
    static void SetWorldPosition(Component* c, float x, float y, float z) { TransformExt::SetWorldPosition(c->transform(), x, y, z); }
    static void SetLocalScale(Component* c, float x, float y, float z) { TransformExt::SetLocalScale(c->transform(), x, y, z); }
    static void SetLocalRotation(Component* c, float x, float y, float z) { TransformExt::SetLocalRotation(c->transform(), x, y, z); }
    // With a value these overloads set one coordinate; with the component alone they read it.
    static void X(Component* c, float v) { TransformExt::X(c->transform(), v); }
    static void Y(Component* c, float v) { TransformExt::Y(c->transform(), v); }
    static void Z(Component* c, float v) { TransformExt::Z(c->transform(), v); }
    static float X(Component* c) { return TransformExt::X(c->transform()); }
    static float Y(Component* c) { return TransformExt::Y(c->transform()); }
    static float Z(Component* c) { return TransformExt::Z(c->transform()); }

    static void SetAnchor(Component* c, float x, float y, float x2, float y2) { GameObjectExt::SetAnchor(c->gameObject(), x, y, x2, y2); }
    static void SetOffset(Component* c, float x, float y, float x2, float y2) { GameObjectExt::SetOffset(c->gameObject(), x, y, x2, y2); }
    static void SetSizeDelta(Component* c, float w, float h) { GameObjectExt::SetSizeDelta(c->gameObject(), w, h); }
    static void SetWidth(Component* c, float width) { GameObjectExt::SetWidth(c->gameObject(), width); }
    static void SetHeight(Component* c, float height) { GameObjectExt::SetHeight(c->gameObject(), height); }
};
