/*
 * Keeps a list of live raycasters through their constructors and destructors, and finds the event
 * cameras of a pointer by asking the raycaster stored in its hits.
 */
#include "engine/canvas/events/BaseRaycaster.h"

#include <algorithm>

#include "engine/canvas/events/BaseInputModule.h"
#include "engine/scene/LiveList.h"

namespace engine {

BaseRaycaster::BaseRaycaster() { LiveList<BaseRaycaster>::Add(this); }

BaseRaycaster::~BaseRaycaster() { LiveList<BaseRaycaster>::Remove(this); }

const std::vector<BaseRaycaster*>& BaseRaycaster::all() { return LiveList<BaseRaycaster>::Items(); }

// Null when the press hit no raycaster's object.
Camera* PointerEventData::pressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}

}  // namespace engine
