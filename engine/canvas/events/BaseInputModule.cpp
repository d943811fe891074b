/*
 * Gives input modules their shared pointer logic: choosing the hit to act on, and sending enter
 * and exit events as a pointer moves between objects. The hover state lives in the pointer record,
 * where pointerEnter is the object entered last and hovered lists the objects that were sent an
 * enter.
 */
#include "engine/canvas/events/BaseInputModule.h"

#include <algorithm>

#include "engine/canvas/events/EventHandlers.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/ExecuteEvents.h"

namespace engine {

EventSystem* BaseInputModule::eventSystem() const { return gameObject() ? gameObject()->GetComponent<EventSystem>() : nullptr; }

// Compares each ancestor of a, starting with a itself, with those of b, so the nearest shared one
// is found. If a is the parent of b, the result is a. Separate hierarchies give null.
GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    for (Transform* t = a->transform(); t != nullptr; t = t->parent()) {
        for (Transform* u = b->transform(); u != nullptr; u = u->parent()) {
            if (t == u) return t->gameObject();
        }
    }
    return nullptr;
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
    for (const RaycastResult& result : results) {
        // Skips hits whose object is gone; the order of the list decides among the rest.
        if (result.gameObject.get() != nullptr) return result;
    }
    return {};
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    GameObject* oldEnter = data.pointerEnter.get();
    if (newEnter == nullptr || oldEnter == nullptr) {
        for (const Ref<GameObject>& hovered : data.hovered) {
            if (GameObject* object = hovered.get()) ExecuteEvents::Execute<PointerExitHandler>(object, data, &PointerExitHandler::OnPointerExit);
        }
        data.hovered.clear();
        if (newEnter == nullptr) {
            data.pointerEnter.reset();
            return;
        }
    }
    if (oldEnter == newEnter && newEnter != nullptr) return;
    // With no old object the root is null, and enter goes all the way up the hierarchy.
    GameObject* root = FindCommonRoot(oldEnter, newEnter);
    if (oldEnter != nullptr) {
        // Stops below the shared root, which stays hovered. Moving between two children of one
        // panel sends the panel nothing.
        for (Transform* t = oldEnter->transform(); t != nullptr && t->gameObject() != root; t = t->parent()) {
            ExecuteEvents::Execute<PointerExitHandler>(t->gameObject(), data, &PointerExitHandler::OnPointerExit);
            std::erase(data.hovered, Ref<GameObject>(t->gameObject()));
        }
    }
    // Set between the two walks, so exit handlers still see the old object and enter handlers the
    // new one.
    data.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t != nullptr && t->gameObject() != root; t = t->parent()) {
        ExecuteEvents::Execute<PointerEnterHandler>(t->gameObject(), data, &PointerEnterHandler::OnPointerEnter);
        data.hovered.push_back(t->gameObject());
    }
}

}  // namespace engine
