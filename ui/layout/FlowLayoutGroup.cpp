/*
 * Lays children out in rows that wrap at the group's width. Height depends on where rows break, so
 * the vertical input pass runs the same row building as the placing passes but moves nothing, and
 * stores the total for middle alignment. The placing passes then go over the rows once for each
 * axis. The row being built is held in a member that SetLayout fills and clears and LayoutRow
 * reads.
 */
#include "ui/layout/FlowLayoutGroup.h"

#include <algorithm>

#include "engine/canvas/LayoutUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace {

// The code relies on the numeric order of the anchors: 0 to 2 are upper, 3 to 5 middle, 6 to 8
// lower, and the remainder by 3 gives left, centre or right.
int anchorOf(engine::TextAnchor anchor) { return static_cast<int>(anchor); }

}  // namespace

float FlowLayoutGroup::Width() const {
    const engine::RectTransform* rect = rectTransform();
    return rect ? rect->rect().width : 0.0f;
}

bool FlowLayoutGroup::LowerAlignment() const { return anchorOf(childAlignment) >= 6; }

float FlowLayoutGroup::GetGreatestMinimumChildWidth() const {
    float widest = 0;
    for (const engine::RectTransform* child : rectChildren()) widest = std::max(widest, engine::LayoutUtility::GetMinSize(*child, 0));
    return widest;
}

void FlowLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // A row can shrink to a single child, so the widest minimum plus padding is enough for the
    // group.
    SetLayoutInputForAxis(GetGreatestMinimumChildWidth() + static_cast<float>(padding.horizontal()), -1, -1, 0);
}

void FlowLayoutGroup::CalculateLayoutInputVertical() { _layoutHeight = SetLayout(Width(), 1, true); }

void FlowLayoutGroup::SetLayoutHorizontal() { SetLayout(Width(), 0, false); }

void FlowLayoutGroup::SetLayoutVertical() { SetLayout(Width(), 1, false); }

float FlowLayoutGroup::CalculateRowVertivalOffset(float groupHeight, float y, float rowHeight) const {
    // For lower alignment y counts from the bottom edge and is turned into a distance from the
    // top: height 200, y 10 and a row of 30 give 160.
    if (LowerAlignment()) return groupHeight - y - rowHeight;
    const int anchor = anchorOf(childAlignment);
    // Shifts every row by half the spare height: a group of 200 with content of 120 gives y + 100
    // - 60 = y + 40. It needs the total from the latest vertical input pass.
    if (anchor >= 3) return y + groupHeight / 2 - _layoutHeight / 2;
    return y;
}

float FlowLayoutGroup::SetLayout(float width, int axis, bool layoutInput) {
    const engine::RectTransform* rect = rectTransform();
    const float groupHeight = rect ? rect->rect().height : 0.0f;
    const float usable = width - static_cast<float>(padding.horizontal());
    const bool lower = LowerAlignment();
    float y = static_cast<float>(lower ? padding.bottom : padding.top);
    float rowWidth = 0, rowHeight = 0;
    _rowList.clear();
    const auto& children = rectChildren();
    const size_t count = children.size();
    for (size_t step = 0; step < count; ++step) {
        // Lower alignment takes children from the last one and stacks rows upwards, so a partly
        // filled row ends up at the top.
        engine::RectTransform* child = children[lower ? count - 1 - step : step];
        // A child wider than the usable width is cut to it and so fits a row of its own.
        const float w = std::min(engine::LayoutUtility::GetPreferredSize(*child, 0), usable);
        const float h = engine::LayoutUtility::GetPreferredSize(*child, 1);
        const bool spaced = !_rowList.empty();
        if (spaced) rowWidth += Spacing;
        // With 100 usable, spacing 10 and widths 40, 40 and 30, the second child makes 90. The
        // third would make 90 + 10 + 30 = 130, so the row closes at 90, its trailing spacing taken
        // back. A row's first child is never wrapped, which avoids empty rows.
        if (rowWidth + w > usable && spaced) {
            rowWidth -= Spacing;
            if (!layoutInput) LayoutRow(rowWidth, rowHeight, usable, static_cast<float>(padding.left), CalculateRowVertivalOffset(groupHeight, y, rowHeight), axis);
            _rowList.clear();
            y += rowHeight + Spacing;
            rowWidth = 0;
            rowHeight = 0;
        }
        _rowList.push_back(child);
        rowWidth += w;
        rowHeight = std::max(rowHeight, h);
    }
    // The loop closes a row only when another child follows, so the last one is placed here.
    if (!layoutInput && !_rowList.empty()) {
        LayoutRow(rowWidth, rowHeight, usable, static_cast<float>(padding.left), CalculateRowVertivalOffset(groupHeight, y, rowHeight), axis);
    }
    _rowList.clear();
    // y already holds the padding on the starting side, so the opposite one is added: 5 + 20 + 10
    // + 20 + 5 = 60 for two rows of 20 with spacing 10.
    const float total = y + rowHeight + static_cast<float>(lower ? padding.top : padding.bottom);
    if (axis == 1 && layoutInput) SetLayoutInputForAxis(total, total, -1, 1);
    return total;
}

// The row's items read in child order from left to right, also when built from the end.
void FlowLayoutGroup::LayoutRow(float rowWidth, float rowHeight, float usable, float x, float top, int axis) {
    const int anchor = anchorOf(childAlignment);
    const bool lower = anchor >= 6, middle = anchor >= 3 && anchor <= 5;
    float extra = 0;
    if (ChildForeExpandWidth) {
        int flexibleCount = 0;
        for (const engine::RectTransform* item : _rowList) flexibleCount += engine::LayoutUtility::GetFlexibleSize(*item, 0) > 0 ? 1 : 0;
        // Spare width is shared equally among flexible items, whatever their weights: 100 usable
        // and a row of 70 give two of them 15 each. In this mode the horizontal anchor isn't
        // applied.
        if (flexibleCount >= 1) extra = (usable - rowWidth) / static_cast<float>(flexibleCount);
    } else if (anchor % 3 == 1) {
        x += (usable - rowWidth) / 2;
    } else if (anchor % 3 == 2) {
        x += usable - rowWidth;
    }
    const size_t count = _rowList.size();
    for (size_t step = 0; step < count; ++step) {
        // For lower alignment the list was filled backwards, so reading it backwards restores
        // child order.
        engine::RectTransform& item = *_rowList[lower ? count - 1 - step : step];
        float w = engine::LayoutUtility::GetPreferredSize(item, 0);
        if (engine::LayoutUtility::GetFlexibleSize(item, 0) > 0) w += extra;
        // The same limit as in SetLayout, so the widths placed agree with the row width measured
        // there.
        w = std::min(w, usable);
        const float h = ChildForeExpandHeight ? rowHeight : engine::LayoutUtility::GetPreferredSize(item, 1);
        // In a row of 40, an item of 20 starts 10 below the row's top when middle aligned and 20
        // below when lower aligned.
        const float itemTop = middle ? top + (rowHeight - h) / 2 : lower ? top + (rowHeight - h) : top;
        // One axis is written per pass, but x advances in both.
        if (axis == 0) SetChildAlongAxis(item, 0, x, w);
        else SetChildAlongAxis(item, 1, itemTop, h);
        x += w + Spacing;
    }
}

engine::Component* FlowLayoutGroup::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<FlowLayoutGroup>();
    // The base class's settings are copied by its helper; the row list and stored height are
    // working values that layout passes rebuild.
    CopyLayoutGroupTo(*copy);
    copy->Spacing = Spacing;
    copy->ChildForeExpandWidth = ChildForeExpandWidth;
    copy->ChildForeExpandHeight = ChildForeExpandHeight;
    return copy;
}
