#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace engine {

// A transform laid out inside its parent's rectangle by anchors, a size delta and a pivot.
// The anchored position is the pivot's offset from the anchor reference point (the anchors
// interpolated by the pivot); the local position follows from it and the parent's rectangle.
class RectTransform : public Transform {
    ENGINE_COMPONENT_TYPE(RectTransform)
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(const Vector2& value) { anchorMin_ = value; }
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(const Vector2& value) { anchorMax_ = value; }
    Vector2 pivot() const { return pivot_; }
    void setPivot(const Vector2& value) { pivot_ = value; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(const Vector2& value) { sizeDelta_ = value; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(const Vector2& value) { anchoredPosition_ = value; }

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void setOffsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void setOffsetMax(const Vector2& value);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;

    Vector3 localPosition() const override;
    void setLocalPosition(const Vector3& position) override;

private:
    friend class GameObject;
    void AdoptPlainTransform(Transform& plain);
    Rect parentRect() const;
    Vector2 anchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{0, 0};
    float z_ = 0;
};

}  // namespace engine
