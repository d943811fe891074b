/*
 * Scrolls by moving this object within fixed limits, shifting the panel's clip offset to match and
 * then refreshing the scrollbars.
 */
#include "ui/lists/MyScrollView.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"

void MyScrollView::MoveRelative(const engine::Vector3& relative) {
    const engine::Vector3 now = transform()->localPosition();
    const float x = engine::Mathf::Clamp(now.x + relative.x, minXY_.x, maxXY_.x);
    const float y = engine::Mathf::Clamp(now.y + relative.y, minXY_.y, maxXY_.y);
    transform()->setLocalPosition({x, y, 0});
    // The offset is the negated position, so the clipped window stays where it is on screen while
    // the content slides beneath it.
    if (engine::Panel* p = panel()) p->setClipOffset({-x, -y});
    UpdateScrollbars(false);
}

engine::Component* MyScrollView::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<MyScrollView>();
    CopyScrollViewTo(*copy);
    copy->minXY_ = minXY_;
    copy->maxXY_ = maxXY_;
    return copy;
}
