/*
 * Decides whether the canvas groups from a transform upwards let it be interacted with, and copies
 * a group's switches onto another object.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

bool CanvasGroup::GroupsAllowInteraction(const Transform* from) {
    for (const Transform* t = from; t != nullptr; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            // Tested before ignoreParentGroups, so a group that shuts out its parents can still
            // refuse by itself.
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

Component* CanvasGroup::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<CanvasGroup>();
    copy->alpha = alpha;
    copy->interactable = interactable;
    copy->blocksRaycasts = blocksRaycasts;
    copy->ignoreParentGroups = ignoreParentGroups;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
