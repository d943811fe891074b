/*
 * Delivers a function name and the sending object to the message receivers on the target, and on
 * its whole subtree when includeChildren is set. The trigger and the enabled state are checked
 * before Send, so a direct call to Send skips both.
 */
#include "engine/widgets/ButtonMessage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

void deliver(GameObject& object, const std::string& function, GameObject* sender, bool children) {
    // The size is read again on each pass, so components that a receiver adds during delivery are
    // visited too.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* component = object.components()[i].get();
        if (component->IsDestroyed()) continue;
        if (auto* receiver = dynamic_cast<WidgetMessageReceiver*>(component)) receiver->OnWidgetMessage(function, sender);
    }
    if (!children) return;
    for (int i = 0; i < object.transform()->childCount(); ++i) {
        deliver(*object.transform()->GetChild(i)->gameObject(), function, sender, true);
    }
}

}  // namespace

void ButtonMessage::Send() {
    if (functionName.empty()) return;
    GameObject* to = target.get() ? target.get() : gameObject();
    deliver(*to, functionName, gameObject(), includeChildren);
}

Component* ButtonMessage::CloneOnto(GameObject& copyTarget) const {
    auto* copy = copyTarget.AddComponent<ButtonMessage>();
    copy->target = target;
    copy->functionName = functionName;
    copy->trigger = trigger;
    copy->includeChildren = includeChildren;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
