/*
 * Runs input for the canvas each frame. Update picks an input module on the same object, lets it
 * process, then reports the name of a touched object. Modules find what is under a pointer through
 * RaycastAll, which gathers hits from the enabled raycasters and sorts them front first. The
 * selected object is kept here and changed only through SetSelectedGameObject, which tells the old
 * and the new one.
 */
#include "engine/canvas/events/EventSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/events/BaseInputModule.h"
#include "engine/canvas/events/BaseRaycaster.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/canvas/events/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/scene/LiveList.h"

namespace engine {

EventSystem::EventSystem() { LiveList<EventSystem>::Add(this); }

EventSystem::~EventSystem() { LiveList<EventSystem>::Remove(this); }

// The first live and enabled system in the list wins, so disabling it hands over to the next.
EventSystem* EventSystem::current() {
    for (EventSystem* system : LiveList<EventSystem>::Items()) {
        if (system->isLiveAndEnabled()) return system;
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* data) {
    // A handler that selects something while a change is under way is ignored, which prevents
    // recursion. Selecting the same object again sends nothing.
    if (selecting_ || selected == selected_.get()) return;
    selecting_ = true;
    BaseEventData own(this);
    // Stands in when the caller passes no event data; it lives only for this call.
    BaseEventData& event = data ? *data : own;
    ExecuteEvents::Execute<DeselectHandler>(selected_.get(), event, &DeselectHandler::OnDeselect);
    selected_ = selected;
    ExecuteEvents::Execute<SelectHandler>(selected, event, &SelectHandler::OnSelect);
    selecting_ = false;
}

// Cameras drawn later, higher sorting, then what is drawn on top (higher depth) comes first;
// among equals the nearer hit, then the order the raycaster found them in.
bool EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
    if (lhs.module != rhs.module) {
        const Camera* lc = lhs.module->eventCamera();
        const Camera* rc = rhs.module->eventCamera();
        // Camera depth decides only if both raycasters have a camera: depth 1 comes before depth
        // 0. Otherwise the raycasters' priorities are compared next.
        if (lc != nullptr && rc != nullptr && lc->depth != rc->depth) return lc->depth > rc->depth;
        if (lhs.module->sortOrderPriority() != rhs.module->sortOrderPriority())
            return lhs.module->sortOrderPriority() > rhs.module->sortOrderPriority();
        if (lhs.module->renderOrderPriority() != rhs.module->renderOrderPriority())
            return lhs.module->renderOrderPriority() > rhs.module->renderOrderPriority();
    }
    if (lhs.sortingLayer != rhs.sortingLayer) return lhs.sortingLayer > rhs.sortingLayer;
    if (lhs.sortingOrder != rhs.sortingOrder) return lhs.sortingOrder > rhs.sortingOrder;
    // Depth is compared only between hits of one raycaster; for hits of different ones the
    // distance decides next.
    if (lhs.module == rhs.module && lhs.depth != rhs.depth) return lhs.depth > rhs.depth;
    if (lhs.distance != rhs.distance) return lhs.distance < rhs.distance;
    return lhs.index < rhs.index;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    // Raycasters append to the shared list, so old hits must go first.
    results.clear();
    for (BaseRaycaster* raycaster : BaseRaycaster::all()) {
        if (raycaster->isLiveAndEnabled()) raycaster->Raycast(data, results);
    }
    // The comparer ends on the hit index, so the order is total and a plain sort keeps it stable.
    std::sort(results.begin(), results.end(), &EventSystem::RaycastComparer);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* module = module_.get();
    return module != nullptr && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::SelectModule() {
    BaseInputModule* chosen = nullptr;
    for (const auto& component : gameObject()->components()) {
        auto* module = dynamic_cast<BaseInputModule*>(component.get());
        if (module == nullptr || module->IsDestroyed()) continue;
        // Every module is updated each frame, even after one has been chosen. The first supported
        // one that wants to be active, in component order, is taken.
        module->UpdateModule();
        if (chosen == nullptr && module->IsModuleSupported() && module->ShouldActivateModule()) chosen = module;
    }
    // An unchanged choice makes no activation calls.
    if (chosen == module_.get()) return;
    // The old module is deactivated before the new one is activated, so the two are not active
    // together during a switch.
    if (BaseInputModule* old = module_.get()) old->DeactivateModule();
    module_ = chosen;
    if (chosen != nullptr) chosen->ActivateModule();
}

void EventSystem::Update() {
    // Other systems stay idle, so input is handled once per frame.
    if (current() != this) return;
    Button::maskMark = false;
    SelectModule();
    if (BaseInputModule* module = module_.get()) module->Process();
    // Comes after Process, because it reads the hit that the module left in its pointer record.
    CheckClickName();
}

void EventSystem::CheckClickName() {
    const Touch* began = nullptr;
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) {
            began = &touch;
            break;
        }
    }
    // Without a touch that began this frame nothing is reported, so a held finger does not repeat
    // the call.
    if (began == nullptr) return;
    BaseInputModule* module = module_.get();
    PointerEventData* pointer = module ? module->getPointer() : nullptr;
    if (pointer == nullptr || !clickNameCallFun) return;
    const RaycastResult& hit = pointer->pointerCurrentRaycast;
    GameObject* object = hit.gameObject.get();
    if (object == nullptr) return;
    // An object without a Button is still reported; one with a Button only if this check returns
    // true.
    if (const Button* button = object->GetComponent<Button>(); button != nullptr && !button->GetIsAddListerner()) return;
    const GameObject* raycasterObject = hit.module ? hit.module->gameObject() : nullptr;
    // The second name is empty when the hit has no raycaster.
    clickNameCallFun(object->name(), raycasterObject ? raycasterObject->name() : std::string());
}

// Forgetting the module makes the next Update after enabling choose and activate one again.
void EventSystem::OnDisable() { module_.reset(); }

Component* EventSystem::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<EventSystem>();
    // The selection, the active module and the click name callback are not copied.
    copy->pixelDragThreshold = pixelDragThreshold;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
