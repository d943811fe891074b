/*
 * Turns the frame's touches or mouse state into pointer events on canvas objects. Each finger or
 * mouse button has a record that remembers its position, the pressed and dragged objects and the
 * click count between frames. For each pointer the record is updated, a raycast finds the object
 * underneath, and then press or release, hover and drag are handled from that result. The selected
 * object is served separately, with an update before the pointers and submit or cancel after them.
 */
#include "engine/canvas/events/StandaloneInputModule.h"

#include <algorithm>

#include "engine/canvas/events/EventHandlers.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// Longest gap in seconds, measured from press to press, that still raises the click count.
constexpr float kDoubleClickTime = 0.3f;

// Compares squared lengths to avoid a square root. With a threshold of 10, a move of (6, 8) gives
// 36 + 64 = 100, which reaches 100 and starts the drag.
bool shouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    return (pressPos - currentPos).sqrMagnitude() >= threshold * threshold;
}

}  // namespace

// Finds or makes the record. `created` tells the caller that there is no earlier position to take
// a delta from. Records are held by pointer, so the returned reference survives later additions
// but not the removal of its own id.
PointerEventData& StandaloneInputModule::PointerData(int id, bool& created) {
    for (auto& [key, data] : pointers_) {
        if (key == id) {
            created = false;
            return *data;
        }
    }
    created = true;
    auto data = std::make_unique<PointerEventData>(eventSystem());
    data->pointerId = id;
    pointers_.emplace_back(id, std::move(data));
    return *pointers_.back().second;
}

PointerEventData* StandaloneInputModule::GetPointerData(int id) const {
    for (const auto& [key, data] : pointers_) {
        if (key == id) return data.get();
    }
    return nullptr;
}

void StandaloneInputModule::RemovePointerData(int id) {
    std::erase_if(pointers_, [id](const auto& entry) { return entry.first == id; });
}

// The front record is the oldest one still alive.
PointerEventData* StandaloneInputModule::getPointer() { return pointers_.empty() ? nullptr : pointers_.front().second.get(); }

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data != nullptr && data->pointerEnter.get() != nullptr;
}

// The event system sorts the hits, so the first usable one is the topmost. The shared cache is
// emptied again so that no hits linger between raycasts.
void StandaloneInputModule::Raycast(PointerEventData& data) {
    raycastResultCache_.clear();
    if (EventSystem* system = eventSystem()) system->RaycastAll(data, raycastResultCache_);
    data.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
    raycastResultCache_.clear();
}

// Submit comes last and looks the selection up afresh, so it goes to whatever this frame's presses
// left selected.
void StandaloneInputModule::Process() {
    SendUpdateToSelected();
    if (Input::touchCount() > 0) {
        ProcessTouches();
    } else if (Input::mousePresent()) {
        ProcessMouse();
    }
    SendSubmitToSelected();
}

void StandaloneInputModule::ProcessTouches() {
    for (const Touch& touch : Input::touches()) {
        bool created = false;
        PointerEventData& data = PointerData(touch.fingerId, created);
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A new touch has no previous position, so its delta is zero. Otherwise, moving from (100,
        // 200) to (103, 196) gives (3, -4).
        data.delta = (created || pressed) ? Vector2{} : touch.position - data.position;
        data.position = touch.position;
        data.button = InputButton::Left;
        Raycast(data);
        ProcessPress(data, pressed, released, true);
        if (released) {
            // This destroys the record behind `data`, so nothing may use the reference afterwards;
            // a released touch therefore skips the move and drag steps.
            RemovePointerData(touch.fingerId);
        } else {
            ProcessMove(data);
            ProcessDrag(data);
        }
    }
}

void StandaloneInputModule::ProcessMouse() {
    static constexpr int kIds[3] = {kMouseLeftId, kMouseRightId, kMouseMiddleId};
    const Vector2 position = Input::mousePosition();
    // The loop index serves as the button number for Input, as the index into kIds and as the
    // InputButton value, so the three orders must agree.
    for (int button = 0; button < 3; ++button) {
        bool created = false;
        PointerEventData& data = PointerData(kIds[button], created);
        data.delta = created ? Vector2{} : position - data.position;
        data.position = position;
        data.button = static_cast<InputButton>(button);
        // The three buttons share one cursor, so only the left button's record carries scroll and
        // hover; otherwise each would be reported three times.
        data.scrollDelta = button == 0 ? Input::mouseScrollDelta() : Vector2{};
        Raycast(data);
        ProcessPress(data, Input::GetMouseButtonDown(button), Input::GetMouseButtonUp(button), false);
        if (button == 0) ProcessMove(data);
        if (Input::GetMouseButton(button)) ProcessDrag(data);
        if (button == 0 && data.scrollDelta.sqrMagnitude() > 0) {
            ExecuteEvents::ExecuteHierarchy<ScrollHandler>(data.pointerCurrentRaycast.gameObject.get(), data, &ScrollHandler::OnScroll);
        }
    }
}

// Only clears the selection, never sets a new one. Pressing empty space gives a null handler and
// so deselects; pressing inside the selected object keeps it.
void StandaloneInputModule::DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data) {
    EventSystem* system = eventSystem();
    if (system == nullptr) return;
    GameObject* selectable = ExecuteEvents::GetEventHandler<SelectHandler>(currentOver);
    if (selectable != system->currentSelectedGameObject()) system->SetSelectedGameObject(nullptr, &data);
}

// A pointer may be pressed and released in the same frame, in which case both blocks run in that
// order.
void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch) {
    GameObject* currentOver = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Runs before the pointer-down event, so a selection made by that handler is not cleared
        // again.
        DeselectIfSelectionChanged(currentOver, data);
        // A finger does not hover before it lands, so the enter event has to be sent here, ahead
        // of pointer-down.
        if (touch && data.pointerEnter.get() != currentOver) {
            HandlePointerExitAndEnter(data, currentOver);
            data.pointerEnter = currentOver;
        }
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(currentOver, data, &PointerDownHandler::OnPointerDown);
        // Without a pointer-down handler the nearest click handler counts as pressed, so an object
        // that handles only clicks can still be clicked.
        if (newPressed == nullptr) newPressed = ExecuteEvents::GetEventHandler<PointerClickHandler>(currentOver);
        const float now = Time::unscaledTime();
        // Presses on one object at 1.00 s and 1.25 s are 0.25 s apart and count as 2; another at
        // 1.60 s comes 0.35 s later and starts again at 1.
        if (newPressed != nullptr && newPressed == data.lastPress.get() && now - data.clickTime < kDoubleClickTime) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = newPressed;
        data.rawPointerPress = currentOver;
        data.pointerDrag = ExecuteEvents::GetEventHandler<DragHandler>(currentOver);
        if (GameObject* drag = data.pointerDrag.get()) {
            // Sent at the press, before any movement. The handler can clear useDragThreshold,
            // which was set above, to make the drag start with the first move.
            ExecuteEvents::Execute<InitializePotentialDragHandler>(drag, data, &InitializePotentialDragHandler::OnInitializePotentialDrag);
        }
    }
    if (released) {
        GameObject* press = data.pointerPress.get();
        ExecuteEvents::Execute<PointerUpHandler>(press, data, &PointerUpHandler::OnPointerUp);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<PointerClickHandler>(currentOver);
        // A click needs the release to resolve to the same object as the press, and no drag that
        // cancelled it. Otherwise a drag in progress ends as a drop on the object below.
        if (press != nullptr && press == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<PointerClickHandler>(press, data, &PointerClickHandler::OnPointerClick);
        } else if (data.pointerDrag.get() != nullptr && data.dragging) {
            ExecuteEvents::ExecuteHierarchy<DropHandler>(currentOver, data, &DropHandler::OnDrop);
        }
        data.eligibleForClick = false;
        data.lastPress = press;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
        // The end of the drag comes after the drop, so the drop target is told while the drag is
        // still marked as running.
        if (data.pointerDrag.get() != nullptr && data.dragging) {
            ExecuteEvents::Execute<EndDragHandler>(data.pointerDrag.get(), data, &EndDragHandler::OnEndDrag);
        }
        data.dragging = false;
        data.pointerDrag.reset();
        if (touch) {
            // A lifted finger is over nothing, so it leaves whatever it had entered.
            HandlePointerExitAndEnter(data, nullptr);
        } else if (currentOver != data.pointerEnter.get()) {
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, currentOver);
        }
    }
}

void StandaloneInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    // A pointer that is held still sends no drag events.
    if (!data.IsPointerMoving() || drag == nullptr) return;
    const EventSystem* system = eventSystem();
    const float threshold = system ? static_cast<float>(system->pixelDragThreshold) : 10.0f;
    if (!data.dragging && shouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
        // Begin is sent once per drag, before the flag is set, and the first drag event follows in
        // the same call.
        ExecuteEvents::Execute<BeginDragHandler>(drag, data, &BeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // Once the drag belongs to another object than the press, the pressed object gets its
    // pointer-up early and loses the click. If one object handles both, it stays eligible for a
    // click.
    if (data.pointerPress.get() != drag) {
        ExecuteEvents::Execute<PointerUpHandler>(data.pointerPress.get(), data, &PointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<DragHandler>(drag, data, &DragHandler::OnDrag);
}

void StandaloneInputModule::SendUpdateToSelected() {
    EventSystem* system = eventSystem();
    GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    if (selected == nullptr) return;
    BaseEventData data(system);
    ExecuteEvents::Execute<UpdateSelectedHandler>(selected, data, &UpdateSelectedHandler::OnUpdateSelected);
}

void StandaloneInputModule::SendSubmitToSelected() {
    EventSystem* system = eventSystem();
    GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    if (selected == nullptr) return;
    BaseEventData data(system);
    // Both buttons act on the object read above, even if the submit handler changes the selection.
    if (Input::GetButtonDown("Submit")) ExecuteEvents::Execute<SubmitHandler>(selected, data, &SubmitHandler::OnSubmit);
    if (Input::GetButtonDown("Cancel")) ExecuteEvents::Execute<CancelHandler>(selected, data, &CancelHandler::OnCancel);
}

// Pointer records are not copied; the copy makes its own as input arrives.
Component* StandaloneInputModule::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<StandaloneInputModule>();
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
