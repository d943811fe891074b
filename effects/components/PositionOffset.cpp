/*
 * Shifts an object by adding to its current local position in the late update, and copies that
 * shift when cloned.
 */
#include "effects/components/PositionOffset.h"

#include "engine/scene/GameObject.h"

void PositionOffset::LateUpdate() { transform()->setLocalPosition(transform()->localPosition() + offsetPos); }

engine::Component* PositionOffset::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<PositionOffset>();
    copy->setEnabled(enabled());
    copy->offsetPos = offsetPos;
    return copy;
}
