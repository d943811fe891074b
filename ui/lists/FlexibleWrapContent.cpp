/*
 * Keeps a pool of child items and reuses them as the panel's clip moves. A sort method must run
 * first to fill mChildren, realIndexList and sortedIndex: the first two are indexed by pool
 * position, while the third lists pool positions with the highest real index first. Start hooks
 * the clip movement, which reaches WrapContent through OnMove; it walks that order, renumbers the
 * items it moves and sorts again. JumpWrapContent renumbers the pool around one row instead. Both
 * end in Settle, which stores the clip offset that the next call compares with to find the
 * direction.
 */
#include "ui/lists/FlexibleWrapContent.h"

#include <algorithm>
#include <array>
#include <compare>
#include <limits>

#include "core/VQRLog.h"
#include "engine/math/Matrix4x4.h"
#include "engine/pipeline/InsertionSort.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "ui/lists/NameCollation.h"

namespace {

// An item without a widget takes no room.
float heightOf(const engine::Transform& item) {
    const auto* widget = item.gameObject()->GetComponent<engine::Widget>();
    return widget ? static_cast<float>(widget->height) : 0.0f;
}

}  // namespace

void FlexibleWrapContent::Start() {
    CacheScrollView();
    const engine::Panel* panel = mPanel.get();
    if (panel == nullptr) {
        VQRLog::Error("UI", "FlexibleWrapContent on {0}: no panel above it, the list cannot scroll", name());
        return;
    }
    // Without this first value the first wrap would read its direction from a movement that never
    // took place.
    mclipOffset = panel->clipOffset();
    engine::ScrollView* scroll = mScroll.get();
    if (scroll == nullptr) return;
    if (engine::Panel* moving = scroll->panel()) moving->ChainClipMove(*this, [this](engine::Panel* moved) { OnMove(moved); });
}

void FlexibleWrapContent::OnDestroy() {
    onInitializeItem = nullptr;
    onInitializeJumpItem = nullptr;
    onScroll = nullptr;
}

// While isJump is set, neither wrapping nor onScroll runs; JumpWrapContent clears it once the pool
// is renumbered.
void FlexibleWrapContent::OnMove(engine::Panel*) {
    if (isJump) return;
    WrapContent();
    if (onScroll) onScroll();
}

// Runs in Start and again before each sort, so the references follow a list that was given a new
// parent. When it answers false, the sort leaves the pool as it was.
bool FlexibleWrapContent::CacheScrollView() {
    mTrans = transform();
    engine::Panel* panel = engine::Panel::Find(mTrans);
    mPanel = panel;
    engine::ScrollView* scroll = panel ? panel->gameObject()->GetComponent<engine::ScrollView>() : nullptr;
    mScroll = scroll;
    return scroll != nullptr && scroll->movement != engine::ScrollView::Movement::Horizontal;
}

void FlexibleWrapContent::SortBasedOnScrollMovement(bool update) { SortPool(update, false); }

void FlexibleWrapContent::SortAlphabetically(bool update) { SortPool(update, true); }

void FlexibleWrapContent::SortPool(bool update, bool byName) {
    if (!CacheScrollView()) return;
    mChildren.clear();
    for (int i = 0; i < mTrans->childCount(); ++i) {
        engine::Transform* child = mTrans->GetChild(i);
        if (hideInactive && !child->gameObject()->activeInHierarchy()) continue;
        mChildren.emplace_back(child);
    }
    // Stable, so children at the same height or with equal names stay in sibling order.
    std::stable_sort(mChildren.begin(), mChildren.end(), [byName](const auto& a, const auto& b) {
        return byName ? NameCollation::Before(a->name(), b->name()) : a->localPosition().y > b->localPosition().y;
    });
    // The numbers must come before the positions, because filling an item there reads its entry in
    // realIndexList.
    ResetRealIndexList();
    ResetChildPositions(update);
}

void FlexibleWrapContent::ResetRealIndexList() {
    const int n = static_cast<int>(mChildren.size());
    realIndexList.resize(mChildren.size());
    sortedIndex.resize(mChildren.size());
    for (int i = 0; i < n; ++i) {
        // Three items get -1, -2 and -3, which is already highest first, so sortedIndex can start
        // as 0, 1, 2 without a sort.
        realIndexList[i] = -(i + 1);
        sortedIndex[i] = i;
    }
}

void FlexibleWrapContent::ResetChildPositions(bool update) {
    for (size_t i = 0; i < mChildren.size(); ++i) {
        engine::Transform* child = mChildren[i].get();
        if (child == nullptr) continue;
        // Items are stacked evenly whatever their heights: with itemSize 100 the third goes to y
        // -200. The fill callback runs after this, so a position it sets is kept.
        child->setLocalPosition({0, -static_cast<float>(i) * static_cast<float>(itemSize), 0});
        if (update) UpdateItem(*child, static_cast<int>(i), kOwnRealIndex);
    }
}

std::optional<int> FlexibleWrapContent::OwnRealIndex(int index, int realIndex) const {
    if (realIndex != kOwnRealIndex) return realIndex;
    if (index < 0 || index >= static_cast<int>(realIndexList.size())) return std::nullopt;
    return realIndexList[index];
}

void FlexibleWrapContent::UpdateItem(engine::Transform& item, int index, int realIndex) {
    if (!onInitializeItem) return;
    if (const std::optional<int> real = OwnRealIndex(index, realIndex)) onInitializeItem(item.gameObject(), index, *real);
}

void FlexibleWrapContent::JumpUpdateItem(engine::Transform& item, int jumpIndex, int index, int realIndex) {
    if (!onInitializeJumpItem) return;
    if (const std::optional<int> real = OwnRealIndex(index, realIndex)) onInitializeJumpItem(item.gameObject(), index, *real, jumpIndex);
}

// Takes a wider type so that a step past either end of int is refused before the callers narrow
// the value, even in an unbounded list.
bool FlexibleWrapContent::InRange(long long realIndex) const {
    if (realIndex < std::numeric_limits<int>::min() || realIndex > std::numeric_limits<int>::max()) return false;
    return !Bounded() || (minIndex <= realIndex && realIndex <= maxIndex);
}

engine::Transform* FlexibleWrapContent::ItemAt(int sortedPosition) const { return mChildren[sortedIndex[sortedPosition]].get(); }

bool FlexibleWrapContent::ActiveAt(int sortedPosition) const {
    const engine::Transform* item = ItemAt(sortedPosition);
    return item != nullptr && item->gameObject()->activeSelf();
}

// In place (a wrap allocates nothing) and quick on the nearly sorted order a wrap leaves.
void FlexibleWrapContent::SortByRealIndex() {
    engine::InsertionSort(sortedIndex, [this](int a, int b) { return (realIndexList[a] <=> realIndexList[b]) == std::strong_ordering::greater; });
}

void FlexibleWrapContent::Settle(bool whole) {
    if (engine::ScrollView* scroll = mScroll.get()) {
        scroll->restrictWithinPanel = !whole;
        // Items may have moved or been refilled, so bounds worked out earlier no longer hold.
        scroll->InvalidateBounds();
    }
    if (const engine::Panel* panel = mPanel.get()) mclipOffset = panel->clipOffset();
}

// Items beyond the band (half the view plus an item, or half the pool, beyond the view's
// centre) move by the pool's whole height to the other end, in the order the content moves.
void FlexibleWrapContent::WrapContent() {
    const engine::Panel* panel = mPanel.get();
    const int n = static_cast<int>(mChildren.size());
    if (panel == nullptr || mTrans == nullptr || n == 0 || static_cast<int>(sortedIndex.size()) != n) return;
    float total = 0, bottomH = 0, topH = 0;
    float lowest = std::numeric_limits<float>::infinity(), highest = -lowest;
    for (const auto& ref : mChildren) {
        const engine::Transform* item = ref.get();
        if (item == nullptr) continue;
        const float h = heightOf(*item), y = item->localPosition().y;
        total += h;
        if (y < lowest) lowest = y, bottomH = h;
        if (y > highest) highest = y, topH = h;
    }
    std::array<engine::Vector3, 4> corners = panel->worldCorners();
    const engine::Matrix4x4 toList = mTrans->worldToLocalMatrix();
    // Brings the view into the list's own space, where it can be compared with the items' local
    // positions.
    for (engine::Vector3& corner : corners) corner = toList.MultiplyPoint3x4(corner);
    const float centreY = (corners[0].y + corners[2].y) / 2;
    const float viewH = panel->GetViewSize().y;
    // With three items of 100 and a view of 200 the band runs from -200 to 200 around the centre.
    // If the centre is at -200, the top item at y 0 lies on the limit, so it moves to -300 and
    // goes from -1 to -4.
    const float low = std::min(-viewH / 2 - bottomH, -total / 2);
    const float high = std::max(topH + viewH / 2, total / 2);
    const float diff = mclipOffset.y - panel->clipOffset().y;
    // An offset that fell or stayed the same walks from the top and may send items down; one that
    // rose walks from the bottom and may send them up.
    const bool forward = diff >= 0;
    bool whole = ActiveAt(forward ? n - 1 : 0);
    bool moved = false;
    for (int step = 0; step < n; ++step) {
        const int p = forward ? step : n - 1 - step;
        engine::Transform* item = ItemAt(p);
        if (item == nullptr) continue;
        engine::Vector3 position = item->localPosition();
        const float d = position.y - centreY;
        // Searched again at every step, because each wrapped item extends the range the next one
        // continues from.
        const auto [lo, hi] = std::minmax_element(realIndexList.begin(), realIndexList.end());
        if (d <= low || d >= high) {
            const bool below = d <= low;
            const long long r = below ? static_cast<long long>(*hi) + 1 : static_cast<long long>(*lo) - 1;
            // An item wraps only away from the end where the walk began, and only to an index
            // within the range. With minIndex -20 the item that would become -21 stays put, and
            // the scroll view is told to spring back.
            if (below == !forward && InRange(r)) {
                position.y += below ? total : -total;
                item->setLocalPosition(position);
                realIndexList[sortedIndex[p]] = static_cast<int>(r);
                UpdateItem(*item, p, static_cast<int>(r));
                moved = true;
            } else {
                whole = false;
            }
            continue;
        }
        whole = whole && (forward || step != 0);
        // Later items in the walk lie further from the end being emptied, so the first one inside
        // the band ends it.
        break;
    }
    // Sorting waits until the walk is over, since each step finds its item through sortedIndex.
    if (moved) SortByRealIndex();
    Settle(whole);
}

void FlexibleWrapContent::JumpWrapContent(int jumpIndex, float jumpY) {
    const engine::Panel* panel = mPanel.get();
    const int n = static_cast<int>(mChildren.size());
    if (panel == nullptr || n == 0 || static_cast<int>(sortedIndex.size()) != n) return;
    const float diff = mclipOffset.y - panel->clipOffset().y;
    const bool forward = diff <= 0;
    bool whole = ActiveAt(forward ? n - 1 : 0);
    bool assigned = false;
    const long long jumpRow = -static_cast<long long>(jumpIndex);
    for (int k = 0; k < n; ++k) {
        const int p = forward ? k : n - 1 - k;
        const int index = sortedIndex[p];
        long long r = forward ? jumpRow + k : jumpRow - k;
        // Past the end of the range the numbering carries on from the other side of the jump row.
        // With a range of -6 to -1, jumpIndex 5 and four items walked from the bottom, they get -5
        // and -6, then -4 and -3 in place of -7 and -8.
        if (Bounded() && forward && r > maxIndex) r = static_cast<long long>(maxIndex) - k;
        if (Bounded() && !forward && r < minIndex) r = static_cast<long long>(minIndex) + k;
        engine::Transform* item = mChildren[index].get();
        if (!InRange(r)) {
            whole = false;
            continue;
        }
        if (item == nullptr) continue;
        // Only the jump row's item is placed here; the others stay where they are unless the jump
        // callback moves them.
        if (r == jumpRow) item->setLocalPosition({0, jumpY, 0});
        realIndexList[index] = static_cast<int>(r);
        JumpUpdateItem(*item, jumpIndex, index, static_cast<int>(r));
        assigned = true;
    }
    if (assigned) SortByRealIndex();
    isJump = false;
    Settle(whole);
}

// The callbacks and the pool are not copied, so the clone wraps nothing until one of its own sort
// methods has run.
engine::Component* FlexibleWrapContent::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<FlexibleWrapContent>();
    copy->setEnabled(enabled());
    copy->itemSize = itemSize;
    copy->cullContent = cullContent;
    copy->minIndex = minIndex;
    copy->maxIndex = maxIndex;
    copy->hideInactive = hideInactive;
    return copy;
}
