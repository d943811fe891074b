#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {
class GameObject;
class Panel;
class ScrollView;
class Transform;
}  // namespace engine

// A vertical recycling list of the widget kit whose items may differ in height. Its children
// are the pool, under a panel with a scroll view. When the panel's clip moves, items that
// leave a band around the view move to the other end of the pool, take the next real index
// (-1 for the top of a fresh pool, decreasing downward; the scripts map them to rows) and are
// filled by `onInitializeItem`. Equal `minIndex` and `maxIndex` leave it unbounded; at the
// ends of a bounded range the scroll view springs back. It can also jump the pool to any row.
class FlexibleWrapContent : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(FlexibleWrapContent)
public:
    using OnScroll = std::function<void()>;
    using OnInitializeItem = std::function<void(engine::GameObject* item, int wrapIndex, int realIndex)>;
    using OnInitializeJumpItem = std::function<void(engine::GameObject* item, int wrapIndex, int realIndex, int jumpIndex)>;
    // As a real index: use the item's own entry of `realIndexList`.
    static constexpr int kOwnRealIndex = 99999999;

    OnInitializeJumpItem onInitializeJumpItem;
    int itemSize = 100;
    bool cullContent = true;  // kept for the scripts
    int minIndex = 0;
    int maxIndex = 0;
    bool hideInactive = false;
    // Set by the scripts while they move the panel for a jump: the list does not wrap.
    bool isJump = false;
    OnInitializeItem onInitializeItem;
    OnScroll onScroll;

    // Builds the pool from the children (sorted top to bottom, or by name), numbers it
    // -1, -2, ... and stacks it `itemSize` apart; with `update` each item is filled.
    virtual void SortBasedOnScrollMovement(bool update);
    virtual void SortAlphabetically(bool update);
    virtual void WrapContent();
    // Gives the pool the rows from `jumpIndex` on (real index -jumpIndex placed at jumpY),
    // continuing on the other side of that row at the end of a bounded range.
    void JumpWrapContent(int jumpIndex, float jumpY);
    virtual void OnMove(engine::Panel* panel);

    const std::vector<engine::Ref<engine::Transform>>& children() const { return mChildren; }
    const std::vector<int>& realIndices() const { return realIndexList; }
    // Positions in `children()`, highest real index first.
    const std::vector<int>& sortedIndices() const { return sortedIndex; }

    void Start() override;
    void OnDestroy() override;
    Component* CloneOnto(engine::GameObject& target) const override;

protected:
    // True only with a scroll view that does not move horizontally.
    bool CacheScrollView();
    virtual void ResetRealIndexList();
    virtual void ResetChildPositions(bool update);
    virtual void UpdateItem(engine::Transform& item, int index, int realIndex);
    virtual void JumpUpdateItem(engine::Transform& item, int jumpIndex, int index, int realIndex);

    engine::Transform* mTrans = nullptr;
    engine::Ref<engine::Panel> mPanel;
    engine::Ref<engine::ScrollView> mScroll;
    std::vector<engine::Ref<engine::Transform>> mChildren;
    std::vector<int> realIndexList;
    std::vector<int> sortedIndex;
    engine::Vector2 mclipOffset;

private:
    void SortPool(bool update, bool byName);
    bool Bounded() const { return minIndex != maxIndex; }
    bool InRange(long long realIndex) const;
    // The item at a sorted position; null when it is gone.
    engine::Transform* ItemAt(int sortedPosition) const;
    bool ActiveAt(int sortedPosition) const;
    // The sentinel replaced by the item's own real index; nothing for a position outside the pool.
    std::optional<int> OwnRealIndex(int index, int realIndex) const;
    void SortByRealIndex();
    // After a wrap or a jump: the scroll view springs back unless the pool covers the view.
    void Settle(bool whole);
};
