/*
 * Measures and places the children of rows and columns, and fits a rectangle to its own content.
 * The horizontal input pass gathers the children and sums their sizes; the vertical one sums over
 * the same list, so it must come later. The totals are kept per axis, 0 for x and 1 for y, and the
 * placement passes read them back to share out the real size. ContentSizeFitter stands apart: it
 * keeps no totals and writes only its own size.
 */
#include "engine/canvas/LayoutGroup.h"

#include <algorithm>

#include "engine/canvas/LayoutUtility.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {
namespace {

float at(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
void set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float sizeOf(const RectTransform& rect, int axis) { return axis == 0 ? rect.rect().width : rect.rect().height; }

}  // namespace

// Null when the object has a plain transform; callers check for it.
RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Refills the list from scratch, in child order. The pointers are borrowed and stay as they are
// until the next horizontal pass, so later passes rely on this one having run.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(t->GetChild(i));
        if (child == nullptr || !child->gameObject()->activeInHierarchy() || LayoutUtility::IgnoresLayout(*child)) continue;
        rectChildren_.push_back(child);
    }
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// Carries settings only; the child list and totals of the copy are filled by its own input passes.
void LayoutGroup::CopyLayoutGroupTo(LayoutGroup& copy) const {
    copy.setEnabled(enabled());
    copy.padding = padding;
    copy.childAlignment = childAlignment;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Relies on the anchors being numbered row by row, three to a row: index 5 gives 5 % 3 = 2, so 1
// on x, and 5 / 3 = 1, so 0.5 on y.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int index = static_cast<int>(childAlignment);
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

// With a width of 200, padding of 10 on both sides and children needing 100, the surplus is 80;
// centred, they start at 10 + 40 = 50. A negative surplus moves the start back, so centred
// children spill over both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rect = rectTransform();
    const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rect ? sizeOf(*rect, axis) : 0;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Children hang from the group's top-left corner: x grows to the right, y downwards.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scale) const {
    // Passes the child's present size, so only its position changes on this axis.
    SetChildAlongAxisWithScale(child, axis, pos, at(child.sizeDelta(), axis), scale);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size, float scale) const {
    // Both anchors sit on one corner, so sizeDelta is the child's full size and the position is
    // measured from that corner.
    child.setAnchorMin({0, 1});
    child.setAnchorMax({0, 1});
    Vector2 sizeDelta = child.sizeDelta();
    set(sizeDelta, axis, size);
    child.setSizeDelta(sizeDelta);
    Vector2 position = child.anchoredPosition();
    // The position is that of the pivot, not of the edge. For pos 10, size 100, pivot 0.5 and
    // scale 1, x becomes 60 and y becomes -60, as y is negated to run downwards.
    const Vector2 pivot = child.pivot();
    set(position, axis, axis == 0 ? pos + size * pivot.x * scale : -pos - size * (1 - pivot.y) * scale);
    child.setAnchoredPosition(position);
}

float HorizontalOrVerticalLayoutGroup::ScaleOf(const RectTransform& child, int axis) const {
    if (!(axis == 0 ? childScaleWidth : childScaleHeight)) return 1;
    return axis == 0 ? child.localScale().x : child.localScale().y;
}

void HorizontalOrVerticalLayoutGroup::CopyRowOrColumnTo(HorizontalOrVerticalLayoutGroup& copy) const {
    CopyLayoutGroupTo(copy);
    copy.spacing = spacing;
    copy.childForceExpandWidth = childForceExpandWidth;
    copy.childForceExpandHeight = childForceExpandHeight;
    copy.childControlWidth = childControlWidth;
    copy.childControlHeight = childControlHeight;
    copy.childScaleWidth = childScaleWidth;
    copy.childScaleHeight = childScaleHeight;
    copy.reverseArrangement = reverseArrangement;
}

// A child whose size is not controlled reports its present size as both minimum and preferred, so
// it can neither shrink nor grow.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!controlSize) {
        min = at(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Even an uncontrolled child then claims a share of spare room; its slot grows while its own
    // size stays.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first, as the sums run over the list it gathers.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

// Along the axis every child adds its gap and one plain spacing comes off at the end, so a
// subclass's per-child gaps for all but the last child give exact totals.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when measuring across the arrangement: the height of a row or the width of a column.
    // There the largest child decides instead of the sum.
    const bool alongOtherAxis = isVertical() ^ (axis == 1);
    const auto& children = rectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        float min, preferred, flexible;
        GetChildSizes(*children[i], axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = ScaleOf(*children[i], axis);
        min *= scale;
        preferred *= scale;
        flexible *= scale;
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + SpacingAfter(i);
            totalPreferred += preferred + SpacingAfter(i);
            totalFlexible += flexible;
        }
    }
    // Three children of 50 with spacing 10 add up to 180, and taking one spacing off leaves 170
    // plus padding. An empty group has no gap to take off.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred at or above the minimum, so the range divided by during placement cannot be
    // negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const RectTransform* self = rectTransform();
    if (self == nullptr) return;
    const float size = sizeOf(*self, axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical() ^ (axis == 1);
    const auto& children = rectChildren();
    const size_t count = children.size();
    // Reversing changes only the order of visits; the index still points into rectChildren().
    auto indexAt = [&](size_t step) { return reverseArrangement ? count - 1 - step : step; };
    if (alongOtherAxis) {
        const float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (size_t step = 0; step < count; ++step) {
            RectTransform& child = *children[indexAt(step)];
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = ScaleOf(child, axis);
            // With an inner size of 180, minimum 50 and preferred 100, a child gets 100, or 180 if
            // it is flexible. The inner max keeps the upper bound from falling below the lower,
            // which std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned within its slot: 100 wide in a slot of
                // 180, centred, it moves 40 further.
                SetChildAlongAxisWithScale(child, axis, start + (required - at(child.sizeDelta(), axis)) * alignment * scale, scale);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // The preferred total already includes padding and GetStartOffset adds it again, so it
            // comes off here.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        } else {
            // Spare room per unit of flexible size: a surplus of 60 over a total of 3 gives 20 for
            // each unit.
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Between the totals, children grow in step: minimum 100, preferred 200 and size 150 give 0.5,
    // halfway for each. Equal totals would divide by zero, so the factor stays 0 then.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (size_t step = 0; step < count; ++step) {
        const size_t i = indexAt(step);
        RectTransform& child = *children[i];
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = ScaleOf(child, axis);
        const float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            SetChildAlongAxisWithScale(child, axis, pos + (childSize - at(child.sizeDelta(), axis)) * alignment * scale, scale);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children keep their
        // shares of the room too.
        pos += childSize * scale + SpacingAfter(i);
    }
}

Component* HorizontalLayoutGroup::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<HorizontalLayoutGroup>();
    CopyRowOrColumnTo(*copy);
    return copy;
}

Component* VerticalLayoutGroup::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<VerticalLayoutGroup>();
    CopyRowOrColumnTo(*copy);
    return copy;
}

// Does nothing on an unconstrained axis or without a RectTransform. The whole sizeDelta is read
// and written back so that the other axis keeps its value.
void ContentSizeFitter::Fit(int axis) {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (rect == nullptr || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    Vector2 delta = rect->sizeDelta();
    set(delta, axis, size);
    rect->setSizeDelta(delta);
}

Component* ContentSizeFitter::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<ContentSizeFitter>();
    copy->setEnabled(enabled());
    copy->horizontalFit = horizontalFit;
    copy->verticalFit = verticalFit;
    return copy;
}

}  // namespace engine
