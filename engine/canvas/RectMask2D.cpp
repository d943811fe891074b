/*
 * Decides which registered graphics are culled by comparing their world rectangles with the mask's
 * own, and rejects raycasts that fall outside it. Graphics add and remove themselves; the mask
 * keeps plain pointers and writes their culled flag directly. A static pass runs the test for
 * every mask in the live list that is not destroyed.
 */
#include "engine/canvas/RectMask2D.h"

#include <algorithm>

#include "engine/canvas/MaskableGraphic.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/RectTransform.h"

namespace engine {

namespace {
// Two opposite corners are enough for a rectangle aligned with the world axes; min and max put
// them back in order when a negative scale flips it.
Rect worldRectOf(const RectTransform& rect) {
    const Rect local = rect.rect();
    const Vector3 a = rect.TransformPoint({local.xMin(), local.yMin(), 0});
    const Vector3 b = rect.TransformPoint({local.xMax(), local.yMax(), 0});
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}
}  // namespace

RectMask2D::RectMask2D() { LiveList<RectMask2D>::Add(this); }

RectMask2D::~RectMask2D() {
    LiveList<RectMask2D>::Remove(this);
    // The graphics outlive the mask here, so their link is cut and they become visible again.
    for (MaskableGraphic* graphic : clippables_) {
        graphic->mask_.reset();
        graphic->culled_ = false;
    }
}

void RectMask2D::AddClippable(MaskableGraphic* graphic) {
    if (std::find(clippables_.begin(), clippables_.end(), graphic) == clippables_.end()) clippables_.push_back(graphic);
}

void RectMask2D::RemoveClippable(MaskableGraphic* graphic) { std::erase(clippables_, graphic); }

Rect RectMask2D::worldRect() const {
    const auto* rect = dynamic_cast<const RectTransform*>(transform());
    return rect ? worldRectOf(*rect) : Rect{};
}

void RectMask2D::PerformClipping() {
    const Rect clip = worldRect();
    for (MaskableGraphic* graphic : clippables_) {
        const RectTransform* rect = graphic->rectTransform();
        const bool outside = rect == nullptr || !worldRectOf(*rect).Overlaps(clip);
        // A disabled mask still visits its graphics and clears their flag, so none stays hidden. A
        // graphic without a rectangle counts as outside.
        graphic->culled_ = isActiveAndEnabled() && outside;
    }
}

void RectMask2D::PerformClippingAll() {
    for (RectMask2D* mask : LiveList<RectMask2D>::Items()) {
        if (!mask->IsDestroyed()) mask->PerformClipping();
    }
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) {
    const auto* rect = dynamic_cast<const RectTransform*>(transform());
    return rect == nullptr || RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

Component* RectMask2D::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<RectMask2D>();
    // The list of graphics is not copied, since each graphic registers itself with the mask it
    // finds.
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
