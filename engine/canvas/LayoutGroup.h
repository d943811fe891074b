#pragma once
#include <vector>

#include "engine/canvas/LayoutElementSizes.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/TextGenerator.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// The base of the canvas kit's layout groups: it gathers the active children that take part
// in layout, sums what they ask for (the input passes) and places them (the placement passes),
// with padding and an alignment of the children inside the group.
class LayoutGroup : public Behaviour, public LayoutElementSizes, public LayoutElementSource, public LayoutControllerSource {
    ENGINE_COMPONENT_TYPE(LayoutGroup)
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    // Asks for this group's layout to be rebuilt at the next canvas update.
    void SetDirty();

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

protected:
    RectTransform* rectTransform() const;
    void CopyLayoutGroupTo(LayoutGroup& copy) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // 0 for the left or top edge, 0.5 the middle, 1 the right or bottom edge.
    float GetAlignmentOnAxis(int axis) const;
    // Where children needing `requiredSpaceWithoutPadding` start on the axis, alignment applied.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child from the group's top-left corner: pos along the axis, with or without a
    // size; a scaled child takes `scale` times its size.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
        SetChildAlongAxisWithScale(child, axis, pos, size, 1);
    }
    void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scale) const;
    void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size, float scale) const;

private:
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

// Children in a row (horizontal) or a column, with spacing, sized from what they ask for when
// the group controls their size, stretched into spare room when forced to expand, and taking
// their scaled sizes when asked to.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT_TYPE(HorizontalOrVerticalLayoutGroup)
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    // Columns answer true.
    virtual bool isVertical() const { return false; }
    void CopyRowOrColumnTo(HorizontalOrVerticalLayoutGroup& copy) const;
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
    // The gap after the child at position i of `rectChildren()` (also when arranged in
    // reverse); a subclass may vary it per child.
    virtual float SpacingAfter(size_t) const { return spacing; }

private:
    float ScaleOf(const RectTransform& child, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT_TYPE(HorizontalLayoutGroup)
public:
    Component* CloneOnto(GameObject& target) const override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT_TYPE(VerticalLayoutGroup)
public:
    Component* CloneOnto(GameObject& target) const override;

protected:
    bool isVertical() const override { return true; }
};

// Sizes its own rectangle to what its content asks for, on each axis it is told to.
class ContentSizeFitter : public Behaviour, public LayoutControllerSource {
    ENGINE_COMPONENT_TYPE(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    Component* CloneOnto(GameObject& target) const override;

private:
    void Fit(int axis);
};

}  // namespace engine
