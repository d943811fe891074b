/*
 * Derives a UI rectangle and its local position from the parent's rect and the stored anchors,
 * pivot, size delta and anchored position. Derived values are computed on each read, so a parent's
 * resize shows at once; the setters solve back for the stored fields.
 */
#include "engine/scene/RectTransform.h"

namespace engine {
namespace {
Vector2 mul(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - mul(sizeDelta_, pivot_); }

void RectTransform::setOffsetMin(const Vector2& value) {
    // Only the min corner moves. With pivot 0.5, size 100 and position 0, changing the min from
    // -50 to -30 gives shift 20, size 80 and position 10; the max stays 50.
    const Vector2 shift = value - offsetMin();
    sizeDelta_ = sizeDelta_ - shift;
    anchoredPosition_ = anchoredPosition_ + mul(shift, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + mul(sizeDelta_, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::setOffsetMax(const Vector2& value) {
    const Vector2 shift = value - offsetMax();
    sizeDelta_ = sizeDelta_ + shift;
    anchoredPosition_ = anchoredPosition_ + mul(shift, pivot_);
}

Rect RectTransform::parentRect() const {
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    return parentRect ? parentRect->rect() : Rect{0, 0, 0, 0};
}

Rect RectTransform::rect() const {
    const Rect outer = parentRect();
    // Anchors 0 to 1 in a parent 200 wide with size delta -20 give 180; equal anchors leave the
    // size delta alone.
    const Vector2 size = mul(Vector2{outer.width, outer.height}, anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchorReference() const {
    const Rect outer = parentRect();
    const Vector2 anchor = anchorMin_ + mul(anchorMax_ - anchorMin_, pivot_);
    return Vector2{outer.x, outer.y} + mul(Vector2{outer.width, outer.height}, anchor);
}

Vector3 RectTransform::localPosition() const {
    const Vector2 local = anchorReference() + anchoredPosition_;
    return {local.x, local.y, z_};
}

void RectTransform::setLocalPosition(const Vector3& position) {
    anchoredPosition_ = Vector2{position.x, position.y} - anchorReference();
    z_ = position.z;
}

void RectTransform::AdoptPlainTransform(Transform& plain) {
    // Read before the state moves over, then set again to become an anchored position.
    const Vector3 local = plain.localPosition();
    AdoptStateOf(plain);
    setLocalPosition(local);
}

}  // namespace engine
