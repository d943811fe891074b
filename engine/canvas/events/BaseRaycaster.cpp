#include "engine/canvas/events/BaseRaycaster.h"

#include <algorithm>

#include "engine/canvas/events/BaseInputModule.h"

namespace engine {
namespace {
std::vector<BaseRaycaster*>& registry() {
    static std::vector<BaseRaycaster*> raycasters;
    return raycasters;
}
}  // namespace

BaseRaycaster::BaseRaycaster() { registry().push_back(this); }

BaseRaycaster::~BaseRaycaster() { std::erase(registry(), this); }

const std::vector<BaseRaycaster*>& BaseRaycaster::all() { return registry(); }

Camera* PointerEventData::pressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}

}  // namespace engine
