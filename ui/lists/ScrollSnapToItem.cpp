/*
 * Glides a scroll rect's content to a target that lies on an item boundary or at the end of the
 * travel. EndDrag and Step choose `targetPos` and clear the in-place flag; Update then moves the
 * content each frame until it is close enough, when setIsInPlace stops the glide and reports it. A
 * drag suspends both Update and Step. Horizontal and Travel read the stored references without
 * looking them up, so Scroll and Content have to run first.
 */
#include "ui/lists/ScrollSnapToItem.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/ScrollRect.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"

namespace {

constexpr float kSmoothTime = 0.1f;
constexpr float kInPlaceDistance = 0.01f;
// Tolerance for float error when a target is compared with either end of the travel.
constexpr float kEdge = 0.001f;

}  // namespace

engine::ScrollRect* ScrollSnapToItem::Scroll() {
    if (!scrollRect) scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
    return scrollRect.get();
}

engine::RectTransform* ScrollSnapToItem::Content() {
    if (!contentRect) {
        if (engine::ScrollRect* scroll = Scroll()) contentRect = scroll->content.get();
    }
    return contentRect.get();
}

bool ScrollSnapToItem::Horizontal() const {
    const engine::ScrollRect* scroll = scrollRect.get();
    return scroll != nullptr && scroll->horizontal;
}

float ScrollSnapToItem::Travel() const {
    const engine::ScrollRect* scroll = scrollRect.get();
    const engine::RectTransform* content = contentRect.get();
    if (scroll == nullptr || content == nullptr) return 0;
    const engine::Vector2 view = scroll->clipRegion();
    return Horizontal() ? content->rect().width - view.x : content->rect().height - view.y;
}

// Content shorter than the view has nowhere to go but the start.
float ScrollSnapToItem::ClampTarget(float value) const {
    const float travel = std::max(0.0f, Travel());
    // Later items are reached by moving the content left or up, so x runs from -travel to 0 and y
    // from 0 to travel.
    return Horizontal() ? std::clamp(value, -travel, 0.0f) : std::clamp(value, 0.0f, travel);
}

void ScrollSnapToItem::setIsInPlace(bool inPlace) {
    _isInPlace = inPlace;
    if (inPlace && InPlaceCallback) InPlaceCallback();
}

void ScrollSnapToItem::Start() {
    // Inertia would keep moving the content after a drag and work against the glide.
    if (engine::ScrollRect* scroll = Scroll()) scroll->inertia = false;
    Content();
}

void ScrollSnapToItem::Update() {
    if (isScrolling || _isInPlace) return;
    engine::RectTransform* content = Content();
    if (content == nullptr) return;
    const engine::Vector2 now = content->anchoredPosition();
    const float dt = engine::Time::deltaTime();
    // `currentSpeed` carries the velocity from one frame to the next; SmoothDamp both reads and
    // updates it.
    const engine::Vector2 next{engine::Mathf::SmoothDamp(now.x, targetPos.x, currentSpeed.x, kSmoothTime, engine::Mathf::Infinity, dt),
                               engine::Mathf::SmoothDamp(now.y, targetPos.y, currentSpeed.y, kSmoothTime, engine::Mathf::Infinity, dt)};
    content->setAnchoredPosition(next);
    if (MoveCallback) MoveCallback();
    if ((targetPos - next).magnitude() < kInPlaceDistance) setIsInPlace(true);
}

void ScrollSnapToItem::OnBeginDrag(engine::PointerEventData&) { BeginDrag(); }

void ScrollSnapToItem::OnEndDrag(engine::PointerEventData&) { EndDrag(); }

void ScrollSnapToItem::BeginDrag() { isScrolling = true; }

// The item whose boundary is nearest the content's position; a half-way position goes on.
void ScrollSnapToItem::EndDrag() {
    isScrolling = false;
    _isInPlace = false;
    const engine::RectTransform* content = Content();
    if (content == nullptr) return;
    const bool horizontal = Horizontal();
    // Flips x so that the position grows towards later items on either axis.
    const float p = horizontal ? -content->anchoredPosition().x : content->anchoredPosition().y;
    float item = 0;
    if (itemSize > 0) {
        const float i = std::max(0.0f, std::ceil(p / itemSize));
        // With items of 100, p = 130 gives i = 2, and 150 > 130 steps back to 1; p = 150 stays at
        // 2. Dragged before the start, p = -80 gives -1, which ClampTarget turns into 0.
        item = (i - 0.5f) * itemSize > p ? i - 1 : i;
    }
    targetPos = horizontal ? engine::Vector2{ClampTarget(-itemSize * item), 0} : engine::Vector2{0, ClampTarget(itemSize * item)};
}

void ScrollSnapToItem::Step(int items) {
    if (isScrolling) return;
    // Content looks up the scroll rect only when the content rectangle is unset, so Scroll is
    // called as well.
    Content();
    Scroll();
    // Steps from the target, not from where the content is now, so two quick calls move two items
    // even in mid-glide.
    if (Horizontal()) targetPos.x = ClampTarget(targetPos.x - static_cast<float>(items) * itemSize);
    else targetPos.y = ClampTarget(targetPos.y + static_cast<float>(items) * itemSize);
    _isInPlace = false;
}

// Judged by the target, so the answer changes as soon as a step is taken, before the glide ends.
bool ScrollSnapToItem::IsBegin() const { return Horizontal() ? targetPos.x >= -kEdge : targetPos.y <= kEdge; }

// Travel is not clamped here: content 50 shorter than the view gives -50, and a target of 0 then
// counts as both beginning and end.
bool ScrollSnapToItem::IsEnd() const { return Horizontal() ? targetPos.x <= -Travel() + kEdge : targetPos.y >= Travel() - kEdge; }

void ScrollSnapToItem::OnDestroy() {
    InPlaceCallback = nullptr;
    MoveCallback = nullptr;
}

// The scroll rect, content and callbacks are not copied; the copy looks up its own scroll rect on
// first use.
engine::Component* ScrollSnapToItem::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ScrollSnapToItem>();
    copy->setEnabled(enabled());
    copy->itemSize = itemSize;
    copy->targetPos = targetPos;
    return copy;
}
