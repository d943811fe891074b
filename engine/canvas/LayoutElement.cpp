/*
 * Copies a layout element onto another object: sizes, ignore flag, priority and enabled state go
 * to a newly added component, which is returned with no rebuild requested here.
 */
#include "engine/canvas/LayoutElement.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component* LayoutElement::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<LayoutElement>();
    copy->minWidthValue = minWidthValue;
    copy->minHeightValue = minHeightValue;
    copy->preferredWidthValue = preferredWidthValue;
    copy->preferredHeightValue = preferredHeightValue;
    copy->flexibleWidthValue = flexibleWidthValue;
    copy->flexibleHeightValue = flexibleHeightValue;
    copy->ignore = ignore;
    copy->priority = priority;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
