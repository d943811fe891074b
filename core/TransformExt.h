#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Flat calls on a transform for the scripts: lookups by path, component access and setters
// that take plain numbers.
class TransformExt {
public:
    using Transform = engine::Transform;
    using Component = engine::Component;
    using GameObject = engine::GameObject;

    // The descendant at a slash-separated path of child names, or null.
    static Transform* NodeByName(Transform* t, std::string_view path) { return t->Find(path); }
    static Component* ComponentByName(Transform* t, std::string_view path, std::string_view typeName);
    template <class T>
    static T* ComponentByName(Transform* t, std::string_view path) {
        Transform* node = NodeByName(t, path);
        return node ? node->gameObject()->GetComponent<T>() : nullptr;
    }
    // Every component of the type on the receiver's own object.
    static std::vector<Component*> ComponentsByName(Transform* t, std::string_view typeName) {
        return t->gameObject()->GetComponents(typeName);
    }
    template <class T>
    static std::vector<T*> ComponentsByName(Transform* t) { return t->gameObject()->GetComponents<T>(); }

    template <class T>
    static T* AddComponent(Transform* t) { return t->gameObject()->AddComponent<T>(); }
    static Component* GetComponent(Transform* t, std::string_view typeName) { return t->gameObject()->GetComponent(typeName); }
    template <class T>
    static T* GetComponent(Transform* t) { return t->gameObject()->GetComponent<T>(); }
    template <class T>
    static T* AttachComponent(Transform* t) {
        T* existing = t->gameObject()->GetComponent<T>();
        return existing ? existing : t->gameObject()->AddComponent<T>();
    }
    template <class T>
    static void RemoveComponent(Transform* t) {
        if (T* existing = t->gameObject()->GetComponent<T>()) engine::Object::Destroy(existing);
    }

    static void SetActive(Transform* t, bool active) { t->gameObject()->SetActive(active); }
    static void SetLocalPosition(Transform* t, float x, float y, float z) { t->setLocalPosition({x, y, z}); }
    static void SetLocalPosition(Transform* t, const engine::Vector3& position) { t->setLocalPosition(position); }
    static void SetWorldPosition(Transform* t, float x, float y, float z) { t->setPosition({x, y, z}); }
    static void SetLocalScale(Transform* t, float x, float y, float z) { t->setLocalScale({x, y, z}); }
    static void SetLocalRotation(Transform* t, float x, float y, float z) { t->setLocalEulerAngles({x, y, z}); }
    static void SetLocalRotation(Transform* t, const engine::Quaternion& rotation) { t->setLocalRotation(rotation); }
    static void SetRotation(Transform* t, const engine::Quaternion& rotation) { t->setRotation(rotation); }

    // Replace one coordinate of the local position, or read it.
    static void X(Transform* t, float value);
    static void Y(Transform* t, float value);
    static void Z(Transform* t, float value);
    static float X(Transform* t) { return t->localPosition().x; }
    static float Y(Transform* t) { return t->localPosition().y; }
    static float Z(Transform* t) { return t->localPosition().z; }

    // The object of child `index`, or null outside 0 <= index < child count.
    static GameObject* GetChild(Transform* t, int index);
    // Local rotation looking along (x, y, z) with the world up axis; a zero direction changes nothing.
    static void LookAt(Transform* t, float x, float y, float z);
    // Stretches an object whose mesh is one unit long on its local z axis along a segment.
    static void DrawLine(Transform* t, float x1, float y1, float z1, float x2, float y2, float z2, float rate);

    // The topmost components of a type in the subtree: a hit stops the search below it.
    // The list is appended to, not cleared.
    template <class T>
    static void GetRootComponentsInChildren(Transform* t, std::vector<T*>& results) {
        if (T* own = t->gameObject()->GetComponent<T>()) {
            results.push_back(own);
            return;
        }
        for (int i = 0; i < t->childCount(); ++i) GetRootComponentsInChildren(t->GetChild(i), results);
    }
};
