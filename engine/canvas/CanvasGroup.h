#pragma once
#include "engine/canvas/CanvasRaycastFilter.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Transform;

// Alpha and interaction switches for a whole canvas subtree.
class CanvasGroup : public Behaviour, public CanvasRaycastFilter {
    ENGINE_COMPONENT_TYPE(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(const Vector2&, Camera*) override { return blocksRaycasts; }
    // False when an enabled group on the object or above (up to one that ignores its parents)
    // is not interactable.
    static bool GroupsAllowInteraction(const Transform* from);

    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
