/*
 * Adds a ChatInput to the target and copies this field's input onto it.
 */
#include "platform/keyboard/ChatInput.h"

#include "engine/scene/GameObject.h"

engine::Component* ChatInput::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ChatInput>();
    CopyInputTo(*copy);
    return copy;
}
