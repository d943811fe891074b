#pragma once
#include <functional>

#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

// Makes a canvas scroll rect come to rest on whole items: after a drag the content glides
// (critically damped, 0.1 s) to the nearest item boundary, and `Prev` / `Next` step one item.
// The scroll rect's own inertia is switched off. Without a scroll rect set, the one on this
// object is used, and without a content rectangle, that scroll rect's content.
class ScrollSnapToItem : public engine::ScriptBehaviour, public engine::BeginDragHandler, public engine::EndDragHandler {
    ENGINE_COMPONENT_TYPE(ScrollSnapToItem)
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentRect;
    float itemSize = 100;  // the step
    engine::Vector2 targetPos;
    bool isScrolling = false;  // a drag is in progress
    std::function<void()> InPlaceCallback;
    std::function<void()> MoveCallback;
    engine::Vector2 currentSpeed;

    bool isInPlace() const { return _isInPlace; }
    // True also tells `InPlaceCallback`.
    void setIsInPlace(bool inPlace);
    void BindInPlaceCallback(std::function<void()> action) { InPlaceCallback = std::move(action); }
    void BindMoveCallback(std::function<void()> action) { MoveCallback = std::move(action); }

    void Prev() { Step(-1); }
    void Next() { Step(1); }
    bool IsBegin() const;
    bool IsEnd() const;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    // The same, for scripts that have no event at hand.
    void BeginDrag();
    void EndDrag();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    engine::ScrollRect* Scroll();
    engine::RectTransform* Content();
    bool Horizontal() const;
    // How far the content may travel: content size less viewport size, along the scroll axis.
    float Travel() const;
    float ClampTarget(float value) const;
    void Step(int items);

    bool _isInPlace = false;
};
