#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {

class GameObject;
class Panel;
class ScrollView;
class Transform;

// The widget kit's recycling list: its children are a pool of items laid out in a line under
// a scroll view's panel. As the panel moves, items that leave one end of the pool's extent are
// moved to the other end, and `onInitializeItem` fills each moved item for its new index.
// Indices run along the line (round(position / itemSize)), so a vertical list counts 0, -1,
// -2, ... downward; equal `minIndex` and `maxIndex` leave it unbounded. With `cullContent`
// items outside the visible band are deactivated.
class WidgetWrapContent : public ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(WidgetWrapContent)
public:
    using OnInitializeItem = std::function<void(GameObject* item, int wrapIndex, int realIndex)>;

    int itemSize = 100;
    bool cullContent = true;
    int minIndex = 0;
    int maxIndex = 0;
    bool hideInactive = false;
    // Sort and wrap when the list starts; otherwise the scripts sort when they are ready.
    bool startDo = false;
    OnInitializeItem onInitializeItem;

    // Rebuilds the pool from the children, sorted by position or by name, and lays it out.
    virtual void SortBasedOnScrollMovement();
    virtual void SortAlphabetically();
    // Asks for the content of every pooled item again.
    void UpdateCurrentItems();
    virtual void WrapContent();
    virtual void OnMove(Panel* panel);

    const std::vector<Ref<Transform>>& children() const { return mChildren; }
    // The item the last wrap saw on that line; null when none (or without culling).
    Transform* ItemOnLine(int line) const;
    bool horizontal() const { return mHorizontal; }

    void Start() override;
    void OnDestroy() override { onInitializeItem = nullptr; }
    Component* CloneOnto(GameObject& target) const override;

protected:
    // How a wrap treats the pool: `rowNum` items per line; whether the visible line count is
    // capped at the pool's lines and whether culling counts lines or items.
    struct LineShape {
        int rowNum = 1;
        bool visibleWithinPool = false;
        bool cullCountsLines = false;
    };

    // Finds the transform, panel and scroll view; false without a panel, a scroll view, or
    // when the view moves neither horizontally nor vertically.
    bool CacheScrollView();
    virtual void ResetChildPositions();
    virtual void UpdateItem(Transform& item, int index);
    void WrapLines(const LineShape& shape);
    void CopyWrapContentTo(WidgetWrapContent& copy) const;
    // The pooled children in sibling order, inactive ones left out when `hideInactive` is set;
    // the children at `usable` and beyond are deactivated instead.
    void GatherChildren(int usable);
    float Along(const Vector3& v) const { return mHorizontal ? v.x : v.y; }
    float Across(const Vector3& v) const { return mHorizontal ? v.y : v.x; }

    Transform* mTrans = nullptr;
    Ref<Panel> mPanel;
    Ref<ScrollView> mScroll;
    bool mHorizontal = false;
    bool mFirstTime = true;
    std::vector<Ref<Transform>> mChildren;
    // Line -> item, as of the last wrap; a small flat list so a wrap allocates nothing.
    std::vector<std::pair<int, Ref<Transform>>> indexDict;

private:
    void SetItemLine(int line, Transform& item);
    void SortPool(bool byName);
};

}  // namespace engine
