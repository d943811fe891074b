#pragma once
#include <vector>

#include "engine/canvas/LayoutGroup.h"

// A canvas layout group that places its children in rows which wrap at the group's width
// (tags, chips, icon strips), `Spacing` apart within a row and between rows. Its height is
// what the rows need; its minimum width that of its widest child. A lower alignment builds
// the rows from the last child up, so the bottom row holds the last children.
class FlowLayoutGroup : public engine::LayoutGroup {
    ENGINE_COMPONENT_TYPE(FlowLayoutGroup)
public:
    float Spacing = 0;
    bool ChildForeExpandWidth = false;   // flexible children share a row's spare width
    bool ChildForeExpandHeight = false;  // every child takes its row's height

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    // Lays the rows out over `width` along one axis (0 places x and widths, 1 y and heights),
    // or with `layoutInput` only measures; answers the total height.
    float SetLayout(float width, int axis, bool layoutInput);
    float layoutHeight() const { return _layoutHeight; }
    float GetGreatestMinimumChildWidth() const;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    bool LowerAlignment() const;
    float CalculateRowVertivalOffset(float groupHeight, float y, float rowHeight) const;
    void LayoutRow(float rowWidth, float rowHeight, float usable, float x, float top, int axis);
    float Width() const;

    float _layoutHeight = 0;
    std::vector<engine::RectTransform*> _rowList;
};
