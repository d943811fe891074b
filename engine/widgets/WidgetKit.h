#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

class GameObject;

// The widget kit's way of putting objects under a parent: the child takes the parent's layer,
// sits at the parent's origin with no rotation and unit scale, and is active.
struct WidgetKit {
    // A copy of original (a template or a scene object), named like it; null when Instantiate
    // refuses (a destroyed original or parent).
    static GameObject* AddChild(GameObject& parent, const GameObject& original);
    // A new empty child.
    static GameObject* AddChild(GameObject& parent);

    // The component on the object or the nearest ancestor that has one.
    template <class T>
    static T* FindInParents(const GameObject* object) {
        for (const Transform* t = object ? object->transform() : nullptr; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject()->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // The system clipboard as the kit reads and writes it.
    inline static std::string clipboard;
};

}  // namespace engine
