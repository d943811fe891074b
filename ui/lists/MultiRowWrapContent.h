#pragma once
#include "engine/widgets/WidgetWrapContent.h"

// The widget kit's recycling list laid out in lines of `rowNum` items (bags, shops, friend
// lists): whole lines move from one end of the pool to the other as the panel scrolls, and
// every moved item is filled for its index, `rowNum` × line + place, counted from the first
// line whichever way the list runs. Children beyond the last whole line sit out.
class MultiRowWrapContent : public engine::WidgetWrapContent {
    ENGINE_COMPONENT_TYPE(MultiRowWrapContent)
public:
    int rowNum = 3;      // items per line
    int rowWidth = 100;  // between the items of a line
    int padding = 15;    // each side, when the spacing is fitted to the panel
    bool bAutoAdjust = false;

    void SortBasedOnScrollMovement() override;
    void WrapContent() override;
    // Fits `rowWidth` to a panel wider than 1100 (with `bAutoAdjust`), then centres the lines.
    void Reposition();
    void AutoAdjust();
    Component* CloneOnto(engine::GameObject& target) const override;

protected:
    void ResetChildPositions() override;
    void UpdateItem(engine::Transform& item, int index) override;
};
