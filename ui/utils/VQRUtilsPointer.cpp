/*
 * Asks the current event system whether a touch or the mouse is over UI; without an event system
 * the answer is no.
 */
#include "core/VQRUtils.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/input/Input.h"

bool VQRUtils::IsFingerOverUI() {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return false;
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (events->IsPointerOverGameObject(touch.fingerId)) return true;
    }
    return false;
}

bool VQRUtils::IsMouseOverUI() {
    const engine::EventSystem* events = engine::EventSystem::current();
    // The mouse is looked up under id -1, touches under their finger ids.
    return events != nullptr && events->IsPointerOverGameObject(-1);
}
