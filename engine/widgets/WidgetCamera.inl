#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/WidgetEvents.h"

namespace engine {

// Indexed: a handler may add components while it runs.
template <class F>
void WidgetCamera::Notify(GameObject* object, F&& deliver) {
    if (object == nullptr || object->IsDestroyed()) return;
    for (size_t i = 0; i < object->components().size(); ++i) {
        Component* component = object->components()[i].get();
        if (component->IsDestroyed()) continue;
        auto* handler = dynamic_cast<WidgetEventHandler*>(component);
        if (handler == nullptr) continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && !behaviour->isActiveAndEnabled()) continue;
        deliver(*handler);
    }
}

}  // namespace engine
