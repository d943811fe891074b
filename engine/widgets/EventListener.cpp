/*
 * Forwards the widget kit's events on an object to callbacks held in public fields. Each handler
 * asks colliderEnabled and then whether its callback is set, so a disabled collider or an unset
 * callback drops the event silently. Get finds or creates the listener, and HandleDestroy empties
 * every callback.
 */
#include "engine/widgets/EventListener.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Repeated calls reach the same listener, so its callers share one set of callbacks and a later
// assignment replaces an earlier one.
EventListener* EventListener::Get(GameObject& object) {
    if (EventListener* listener = object.GetComponent<EventListener>()) return listener;
    return object.AddComponent<EventListener>();
}

// Without a collider the listener still answers events delivered to it directly.
bool EventListener::colliderEnabled() const {
    const Collider* collider = gameObject()->GetComponent<Collider>();
    return collider == nullptr || collider->enabled;
}

void EventListener::OnSubmit() {
    if (colliderEnabled() && onSubmit) onSubmit(gameObject());
}

void EventListener::OnClick() {
    if (colliderEnabled() && onGuideClick) onGuideClick(gameObject());
    // Tested again because the guide callback may have disabled the collider, which stops the
    // click here.
    if (colliderEnabled() && onClick) onClick(gameObject());
}

void EventListener::OnDoubleClick() {
    if (colliderEnabled() && onDoubleClick) onDoubleClick(gameObject());
}

void EventListener::OnHover(bool isOver) {
    if (colliderEnabled() && onHover) onHover(gameObject(), isOver);
}

void EventListener::OnPress(bool isPressed) {
    if (colliderEnabled() && onPress) onPress(gameObject(), isPressed);
}

void EventListener::OnSelect(bool selected) {
    if (colliderEnabled() && onSelect) onSelect(gameObject(), selected);
}

void EventListener::OnScroll(float delta) {
    if (colliderEnabled() && onScroll) onScroll(gameObject(), delta);
}

void EventListener::OnDragStart() {
    if (colliderEnabled() && onDragStart) onDragStart(gameObject());
}

void EventListener::OnDrag(const Vector2& delta) {
    if (colliderEnabled() && onDrag) onDrag(gameObject(), delta);
}

void EventListener::OnDragOver(GameObject*) {
    // The dragged object is not passed on: the callback gets the listener's own object, unlike
    // onDrop, which gets both.
    if (colliderEnabled() && onDragOver) onDragOver(gameObject());
}

void EventListener::OnDragOut(GameObject*) {
    if (colliderEnabled() && onDragOut) onDragOut(gameObject());
}

void EventListener::OnDragEnd() {
    if (colliderEnabled() && onDragEnd) onDragEnd(gameObject());
}

void EventListener::OnDrop(GameObject* dragged) {
    if (colliderEnabled() && onDrop) onDrop(gameObject(), dragged);
}

void EventListener::HandleDestroy() {
    // Releases whatever the callbacks captured, which would otherwise stay held until the
    // component itself is freed.
    onSubmit = onClick = onGuideClick = onDoubleClick = onDragStart = onDragOver = onDragOut = onDragEnd = nullptr;
    onHover = onPress = onSelect = nullptr;
    onScroll = nullptr;
    onDrag = nullptr;
    onDrop = nullptr;
}


Component* EventListener::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<EventListener>();
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
