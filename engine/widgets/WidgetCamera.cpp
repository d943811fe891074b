/*
 * Turns the frame's touches or mouse into widget events. Every UI camera registers itself in a
 * shared live list, and the first enabled one there dispatches for all of them. For each pointer,
 * Update calls ProcessTouch, which finds its record, casts a ray to learn what lies under it, and
 * then sends press, drag, release, drop and click events in that order. The record carries the
 * pressed object and the summed movement from frame to frame, which decides between a click and a
 * drag.
 */
#include "engine/widgets/WidgetCamera.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/pipeline/InsertionSort.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/Time.h"
#include "engine/services/Screen.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetSelection.h"

namespace engine {

namespace {

constexpr float kDoubleClickTime = 0.25f;

struct Candidate {
    GameObject* object;
    Vector3 point;
    int panelDepth;
    int widgetDepth;
    float distance;
};

// A hit counts when every clipping panel above it shows the point and the widget's own test
// (if any) takes it.
bool acceptable(const RaycastHit& hit, Candidate& out) {
    // The object needs no widget to be hit: a bare collider has no test of its own and ranks with
    // widget depth 0.
    GameObject* object = hit.collider->gameObject();
    const Widget* widget = object->GetComponent<Widget>();
    if (widget != nullptr && widget->hitCheck && !widget->hitCheck(hit.point)) return false;
    // The walk starts at the object itself and goes up to the root, since nested panels each clip;
    // panels that are inactive or disabled do not.
    for (const Transform* t = object->transform(); t != nullptr; t = t->parent()) {
        const Panel* panel = t->gameObject()->GetComponent<Panel>();
        if (panel != nullptr && panel->isActiveAndEnabled() && !panel->IsVisible(hit.point)) return false;
    }
    const Panel* panel = Panel::Find(object->transform());
    out = {object, hit.point, panel ? panel->depth() : 0, widget ? widget->depth : 0, hit.distance};
    return true;
}

}  // namespace

// Registration lasts for the object's whole life, not just while it is enabled, so users of the
// list have to test for that themselves.
WidgetCamera::WidgetCamera() { LiveList<WidgetCamera>::Add(this); }

WidgetCamera::~WidgetCamera() { LiveList<WidgetCamera>::Remove(this); }

bool WidgetCamera::IsPressed(const GameObject* object) {
    // A released mouse record stays in the list with nothing pressed, so a null object would
    // otherwise match it.
    if (object == nullptr) return false;
    for (const WidgetCamera* ui : LiveList<WidgetCamera>::Items()) {
        for (const TouchRecord& touch : ui->touches_) {
            if (touch.pressed.get() == object) return true;
        }
    }
    return false;
}

Camera* WidgetCamera::cachedCamera() const { return gameObject() ? gameObject()->GetComponent<Camera>() : nullptr; }

GameObject* WidgetCamera::Raycast(const Vector2& screenPoint, Vector3* worldPoint) {
    // Kept between calls: touch frames allocate nothing once these have grown.
    static std::vector<WidgetCamera*> cameras;
    // Both lists are shared by all calls, so a `hitCheck` must not call Raycast: that would refill
    // this list while the loop below is still reading it.
    static std::vector<RaycastHit> hits;
    cameras.clear();
    for (WidgetCamera* ui : LiveList<WidgetCamera>::Items()) {
        if (ui->isLiveAndEnabled() && ui->cachedCamera() != nullptr && ui->cachedCamera()->isActiveAndEnabled())
            cameras.push_back(ui);
    }
    // Deepest first; equal depths keep the order they were made in.
    InsertionSort(cameras, [](const WidgetCamera* a, const WidgetCamera* b) {
        return a->cachedCamera()->depth > b->cachedCamera()->depth;
    });
    for (WidgetCamera* ui : cameras) {
        Camera* camera = ui->cachedCamera();
        const Vector3 viewport = camera->ScreenToViewportPoint(screenPoint);
        // A camera may draw to only part of the screen; a point outside its area goes on to the
        // next camera. Points exactly on the edge count as inside.
        if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) continue;
        const Ray ray = camera->ScreenPointToRay(screenPoint);
        // A layer has to be in both masks. The default receiver mask of -1 has every bit set and
        // so leaves the culling mask as it is.
        const int mask = camera->cullingMask & ui->eventReceiverMask;
        bool found = false;
        Candidate best{};
        Physics::RaycastAll(ray, camera->farClipPlane - camera->nearClipPlane, mask, hits);
        for (const RaycastHit& hit : hits) {
            Candidate c{};
            if (!acceptable(hit, c)) continue;
            // Panel depth decides first: a widget of depth 0 on a panel of depth 2 beats one of
            // depth 50 on a panel of depth 1. On a full tie the hit met first stays.
            const bool better = !found || c.panelDepth > best.panelDepth ||
                                (c.panelDepth == best.panelDepth && c.widgetDepth > best.widgetDepth);
            if (better) best = c;
            found = true;
        }
        // Hits that were all refused leave this false, so a camera below still gets its turn.
        if (found) {
            currentCamera = camera;
            lastWorldPosition = best.point;
            if (worldPoint != nullptr) *worldPoint = best.point;
            return best.object;
        }
    }
    // On a miss `worldPoint`, `currentCamera` and `lastWorldPosition` keep their earlier values,
    // so callers must check the result before using them.
    return nullptr;
}

// The reference points into the vector and holds only until a record is added or erased.
WidgetCamera::TouchRecord& WidgetCamera::Record(int fingerId) {
    for (TouchRecord& record : touches_) {
        if (record.fingerId == fingerId) return record;
    }
    touches_.push_back({});
    touches_.back().fingerId = fingerId;
    return touches_.back();
}

void WidgetCamera::CheckScreenSize() {
    // Both zero means no size has been seen yet; the first call only stores it, so starting up is
    // not reported as a resize.
    if (lastWidth_ == 0 && lastHeight_ == 0) {
        lastWidth_ = Screen::width;
        lastHeight_ = Screen::height;
        return;
    }
    if (Screen::width == lastWidth_ && Screen::height == lastHeight_) return;
    // Going from 1920x1080 to 1280x720 reports (-640, -360). The new size is stored before the
    // callback runs, so the same change is not reported again next frame.
    const int dw = Screen::width - lastWidth_, dh = Screen::height - lastHeight_;
    lastWidth_ = Screen::width;
    lastHeight_ = Screen::height;
    if (onScreenResize) onScreenResize(dw, dh);
}

// Only the first enabled UI camera dispatches, so each touch is handled once.
void WidgetCamera::Update() {
    // Comes before the dispatch test below, so cameras that do not dispatch keep their stored size
    // current too.
    CheckScreenSize();
    for (WidgetCamera* ui : LiveList<WidgetCamera>::Items()) {
        if (ui->isLiveAndEnabled()) {
            if (ui != this) return;
            break;
        }
    }
    if (useTouch && Input::touchCount() > 0) {
        for (const Touch& touch : Input::touches()) {
            const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            ProcessTouch(touch.position, touch.fingerId, touch.phase == TouchPhase::Began, ended, touchDragThreshold);
        }
        return;
    }
    if (!useMouse || !Input::mousePresent()) return;
    const bool held = Input::GetMouseButton(0);
    if (held || mouseHeld_ || Input::GetMouseButtonUp(0)) {
        // The mouse uses finger id -1, which keeps its record from being erased on release.
        ProcessTouch(Input::mousePosition(), -1, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), mouseDragThreshold);
    }
    mouseHeld_ = held;
}

void WidgetCamera::ProcessTouch(const Vector2& position, int fingerId, bool began, bool ended, float dragThreshold) {
    TouchRecord& touch = Record(fingerId);
    // A kept record still holds the position of the last release, so a new press must start with
    // no movement.
    touch.delta = began ? Vector2{} : position - touch.pos;
    touch.pos = position;
    // Done before any event is sent, so on a hit handlers can read the camera and world point of
    // this touch.
    touch.current = Raycast(position);
    currentTouch = &touch;
    if (began) {
        touch.pressed = touch.current;
        touch.dragged = touch.current;
        touch.totalDelta = {};
        touch.dragStarted = false;
        touch.clickNotification = ClickNotification::Always;
        Notify(touch.pressed.get(), [](WidgetEventHandler& h) { h.OnPress(true); });
        WidgetSelection::Select(touch.pressed.get());
    } else if (touch.pressed.get() != nullptr && touch.delta.sqrMagnitude() > 0) {
        touch.totalDelta = touch.totalDelta + touch.delta;
        // The sum is a vector, so moving back cancels it out. With a threshold of 40, steps of 25
        // and then 20 to the right start the drag on the second step (45), and OnDrag then gets
        // only that step's 20.
        if (!touch.dragStarted && touch.totalDelta.magnitude() > dragThreshold) {
            touch.dragStarted = true;
            // Once a drag has started the release is no click, even over the object that was
            // pressed.
            touch.clickNotification = ClickNotification::None;
            Notify(touch.dragged.get(), [](WidgetEventHandler& h) { h.OnDragStart(); });
        }
        if (touch.dragStarted) {
            const Vector2 delta = touch.delta;
            Notify(touch.dragged.get(), [delta](WidgetEventHandler& h) { h.OnDrag(delta); });
        }
    }
    // Not an else branch: a button that goes down and up within one frame gets its press above and
    // its release here.
    if (ended) {
        GameObject* pressed = touch.pressed.get();
        Notify(pressed, [](WidgetEventHandler& h) { h.OnPress(false); });
        if (touch.dragStarted) {
            Notify(touch.dragged.get(), [](WidgetEventHandler& h) { h.OnDragEnd(); });
            GameObject* dragged = touch.dragged.get();
            Notify(touch.current.get(), [dragged](WidgetEventHandler& h) { h.OnDrop(dragged); });
        }
        // Pressing one object and letting go over another gives no click, even when the movement
        // was too short for a drag.
        if (pressed != nullptr && pressed == touch.current.get() && touch.clickNotification != ClickNotification::None) {
            const float now = Time::unscaledTime();
            const bool twice = now - touch.clickTime < kDoubleClickTime;
            touch.clickTime = now;
            Notify(pressed, [](WidgetEventHandler& h) { h.OnClick(); });
            if (twice) Notify(pressed, [](WidgetEventHandler& h) { h.OnDoubleClick(); });
        }
        touch.pressed.reset();
        touch.dragged.reset();
        touch.dragStarted = false;
        // Must stay the last use of `touch`, which refers into this vector.
        if (fingerId >= 0) std::erase_if(touches_, [fingerId](const TouchRecord& r) { return r.fingerId == fingerId; });
    }
    currentTouch = nullptr;
}


// Only settings are copied; the copy starts with no touches and no stored screen size.
Component* WidgetCamera::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<WidgetCamera>();
    copy->eventReceiverMask = eventReceiverMask;
    copy->useTouch = useTouch;
    copy->useMouse = useMouse;
    copy->touchDragThreshold = touchDragThreshold;
    copy->mouseDragThreshold = mouseDragThreshold;
    copy->touchClickThreshold = touchClickThreshold;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
