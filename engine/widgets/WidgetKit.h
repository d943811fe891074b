#pragma once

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
};

}  // namespace engine
