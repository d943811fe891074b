#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Delivery of one event to the handlers on an object: every live handler component of the
// kind, in component order; a behaviour only while it is active and enabled.
struct ExecuteEvents {
    template <class Handler>
    static Handler* AsLiveHandler(Component* component) {
        if (component == nullptr || component->IsDestroyed()) return nullptr;
        auto* handler = dynamic_cast<Handler*>(component);
        if (handler == nullptr) return nullptr;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && !behaviour->isActiveAndEnabled()) return nullptr;
        return handler;
    }

    template <class Handler>
    static bool CanHandle(const GameObject* object) {
        if (object == nullptr || object->IsDestroyed()) return false;
        for (const auto& component : object->components()) {
            if (AsLiveHandler<Handler>(component.get())) return true;
        }
        return false;
    }

    // Indexed: a handler may add components to the object while it runs.
    template <class Handler, class Data>
    static bool Execute(GameObject* object, Data& data, void (Handler::*call)(Data&)) {
        if (object == nullptr || object->IsDestroyed()) return false;
        bool handled = false;
        for (size_t i = 0; i < object->components().size(); ++i) {
            Component* component = object->components()[i].get();
            if (Handler* handler = AsLiveHandler<Handler>(component)) {
                (handler->*call)(data);
                handled = true;
            }
        }
        return handled;
    }

    // The object itself or its nearest ancestor that handles the event; null when none does.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (Transform* t = object ? object->transform() : nullptr; t != nullptr; t = t->parent()) {
            if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
        }
        return nullptr;
    }

    // Delivers to the nearest handling object up the hierarchy and returns it.
    template <class Handler, class Data>
    static GameObject* ExecuteHierarchy(GameObject* object, Data& data, void (Handler::*call)(Data&)) {
        GameObject* target = GetEventHandler<Handler>(object);
        if (target != nullptr) Execute(target, data, call);
        return target;
    }
};

}  // namespace engine
