#pragma once
#include <functional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

// The canvas kit's recycling list: its children are a pool of items inside a scroll rect's
// content. Whenever the scroll rect moves, items that leave the pool's extent around the
// viewport move to the other end, and `onInitializeItem` fills each for its new row
// (`minIndex` ... `maxIndex`). Items are equal and in one line, equal in several lines (a grid
// of `lineNum` across, `multiLine`), or each row has its own size (`flexible`, `itemSizes`).
// It sizes this object to hold every row, so the scroll rect scrolls the whole range.
class UGUIWrapContent : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(UGUIWrapContent)
public:
    using OnInitializeItem = std::function<void(engine::GameObject* item, int wrapIndex, int realIndex)>;

    bool hideInactive = false;
    int minIndex = 0;
    int maxIndex = 0;
    OnInitializeItem onInitializeItem;
    bool flexible = false;
    std::vector<float> mItemSizes;  // per row, along the scroll direction; set through setItemSizes
    float itemSize = 100;           // along the scroll direction
    bool multiLine = false;
    float itemSize2 = 100;  // across it, in a grid
    int lineNum = 1;        // items across, in a grid

    const std::vector<float>& itemSizes() const { return mItemSizes; }
    // Stores the sizes and the running sums that place the rows.
    void setItemSizes(std::vector<float> sizes);

    virtual void WrapContent();
    virtual void SortBasedOnScrollMovement();

    const std::vector<engine::Ref<engine::RectTransform>>& children() const { return mChildren; }
    // The row of each pooled item, in the flexible mode.
    const std::vector<int>& childrenIndices() const { return mChildrenIndices; }

    void Start() override;
    void OnDestroy() override { onInitializeItem = nullptr; }
    Component* CloneOnto(engine::GameObject& target) const override;

protected:
    // Finds the scroll rect above and this object's offset inside its content; false without one.
    bool FindScrollView();
    virtual void ResetChildPositions();
    virtual void UpdateItem(engine::RectTransform& item, int index, int realIndex);

    std::vector<float> preItemSizeSum;  // sizes of the rows before each row; the last is the total
    std::vector<int> mChildrenIndices;
    engine::Vector3 wrapContentToContent;
    engine::RectTransform* mContentTrans = nullptr;
    engine::Ref<engine::ScrollRect> mScroll;
    bool mFirstTime = true;
    std::vector<engine::Ref<engine::RectTransform>> mChildren;

private:
    bool Horizontal() const;
    float Along(const engine::Vector3& v) const { return Horizontal() ? v.x : v.y; }
    float& Along(engine::Vector3& v) const { return Horizontal() ? v.x : v.y; }
    float AlongSize(const engine::RectTransform& rect) const;
    void SetAlongSize(engine::RectTransform& rect, float size) const;
    // How far an item at `position` is from the viewport's centre, along the scroll direction.
    float FromCentre(const engine::Vector3& position) const;
    bool RowKnown(long long row) const;
    float RowSize(int row) const { return mItemSizes[static_cast<size_t>(row)]; }
    // The distance between the centres of rows p and q.
    float Between(int p, int q) const;
    void GatherPool();
    void FitContent();
    void WrapSingleLine();
    void WrapGrid();
    void WrapFlexible();
};
