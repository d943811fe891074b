/*
 * Keeps a pool of items under a scrolling panel and reuses them by changing their positions.
 * Sorting finds the scroll view, gathers the children and lays them out from 0; after that, clip
 * moves of the panel come through OnMove and WrapContent to WrapLines, which shifts and culls
 * items. An item's real index is worked out from its position, so the position must be set before
 * UpdateItem is called; its place in mChildren is the wrap index. Until a sort has gathered the
 * pool, wrapping does nothing.
 */
#include "engine/widgets/WidgetWrapContent.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/WidgetCamera.h"

namespace engine {

// The fields are filled even when a scroll view with another kind of movement makes this return
// false, so Start can still hook its panel, while sorting stops there.
bool WidgetWrapContent::CacheScrollView() {
    mTrans = transform();
    Panel* panel = Panel::Find(mTrans);
    mPanel = panel;
    ScrollView* scroll = panel ? panel->gameObject()->GetComponent<ScrollView>() : nullptr;
    mScroll = scroll;
    if (scroll == nullptr) return false;
    mHorizontal = scroll->movement == ScrollView::Movement::Horizontal;
    return mHorizontal || scroll->movement == ScrollView::Movement::Vertical;
}

void WidgetWrapContent::Start() {
    if (startDo) {
        // The sort must come first: it finds the panel and gathers the pool that the wrap works
        // on.
        SortBasedOnScrollMovement();
        WrapContent();
    } else {
        CacheScrollView();
    }
    if (ScrollView* scroll = mScroll.get()) {
        if (Panel* panel = scroll->panel()) panel->ChainClipMove(*this, [this](Panel* moved) { OnMove(moved); });
    }
    // Until this is cleared, a wrap also fills the items that stay inside the extent, not just the
    // moved ones.
    mFirstTime = false;
}

void WidgetWrapContent::OnMove(Panel*) { WrapContent(); }

void WidgetWrapContent::GatherChildren(int usable) {
    mChildren.clear();
    for (int i = 0; i < mTrans->childCount(); ++i) {
        Transform* child = mTrans->GetChild(i);
        if (i >= usable) {
            child->gameObject()->SetActive(false);
            continue;
        }
        // Children of an inactive list are not active in the hierarchy either, so with
        // hideInactive set such a list gathers nothing.
        if (hideInactive && !child->gameObject()->activeInHierarchy()) continue;
        mChildren.emplace_back(child);
    }
}

void WidgetWrapContent::SortPool(bool byName) {
    if (!CacheScrollView()) return;
    GatherChildren(INT_MAX);
    const bool horizontal = mHorizontal;
    // Items that compare equal keep their sibling order. A vertical list sorts from the highest y
    // down, to match its downward layout.
    std::stable_sort(mChildren.begin(), mChildren.end(), [byName, horizontal](const Ref<Transform>& a, const Ref<Transform>& b) {
        if (byName) return a->name() < b->name();
        const Vector3 pa = a->localPosition(), pb = b->localPosition();
        return horizontal ? pa.x < pb.x : pa.y > pb.y;
    });
    ResetChildPositions();
}

void WidgetWrapContent::SortBasedOnScrollMovement() { SortPool(false); }

void WidgetWrapContent::SortAlphabetically() { SortPool(true); }

void WidgetWrapContent::ResetChildPositions() {
    for (size_t i = 0; i < mChildren.size(); ++i) {
        Transform* item = mChildren[i].get();
        // An empty entry leaves a gap, so the items after it still sit at their index times
        // itemSize.
        if (item == nullptr) continue;
        const float along = static_cast<float>(i) * static_cast<float>(itemSize);
        // With itemSize 100, the third item of a vertical list sits at y -200 and gets wrap index
        // 2 and real index -2.
        item->setLocalPosition(mHorizontal ? Vector3{along, 0, 0} : Vector3{0, -along, 0});
        UpdateItem(*item, static_cast<int>(i));
    }
}

void WidgetWrapContent::UpdateCurrentItems() {
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (Transform* item = mChildren[i].get()) UpdateItem(*item, static_cast<int>(i));
    }
}

void WidgetWrapContent::UpdateItem(Transform& item, int index) {
    if (!onInitializeItem) return;
    const float along = Along(item.localPosition());
    const int real = itemSize > 0 ? Mathf::RoundToInt(along / static_cast<float>(itemSize)) : 0;
    onInitializeItem(item.gameObject(), index, real);
}

void WidgetWrapContent::WrapContent() { WrapLines({1, false, false}); }

// Keeps one entry per line: when several items share a line, the last one set stays.
void WidgetWrapContent::SetItemLine(int line, Transform& item) {
    for (auto& [at, entry] : indexDict) {
        if (at == line) {
            entry = &item;
            return;
        }
    }
    indexDict.emplace_back(line, &item);
}

Transform* WidgetWrapContent::ItemOnLine(int line) const {
    for (const auto& [at, entry] : indexDict) {
        if (at == line) return entry.get();
    }
    return nullptr;
}

// Items more than half the pool's extent from the view's centre jump whole extents to the
// other end, unless their new line leaves the range; the view restricts within its panel
// unless every item moved and was accepted.
void WidgetWrapContent::WrapLines(const LineShape& shape) {
    Panel* panel = mPanel.get();
    // These checks also protect the divisions by itemSize and rowNum below.
    if (panel == nullptr || mTrans == nullptr || itemSize <= 0 || shape.rowNum < 1) return;
    const int lines = static_cast<int>(mChildren.size()) / shape.rowNum;
    if (lines == 0) return;
    const float size = static_cast<float>(itemSize);
    const float extents = size * static_cast<float>(lines) / 2, ext2 = extents * 2;
    std::array<Vector3, 4> corners = panel->worldCorners();
    const Matrix4x4 toList = mTrans->worldToLocalMatrix();
    // Brought into the list's own space, so that the corners can be compared with the items' local
    // positions.
    for (Vector3& corner : corners) corner = toList.MultiplyPoint3x4(corner);
    const float centre = (Along(corners[0]) + Along(corners[2])) / 2;
    const int minLine = minIndex / shape.rowNum, maxLine = maxIndex / shape.rowNum;
    const bool unbounded = minIndex == maxIndex;
    indexDict.clear();
    bool allWithinRange = true;
    int culledLines = 0, lastCulledLine = -1;
    // The band reaches one item past each edge: a panel 300 long with itemSize 100 makes high -
    // low 500, so visibleLines is 5.
    const float low = Along(corners[0]) - size, high = Along(corners[2]) + size;
    int visibleLines = static_cast<int>(std::trunc(high - low)) / itemSize;
    if (shape.visibleWithinPool) visibleLines = std::min(visibleLines, lines);
    const Vector2 clip = panel->clipOffset();
    // d counts from the view's centre, but low and high are list coordinates, so this is added to
    // d before they are compared.
    const float shift = (mHorizontal ? clip.x : clip.y) - Along(mTrans->localPosition());

    for (size_t i = 0; i < mChildren.size(); ++i) {
        Transform* item = mChildren[i].get();
        if (item == nullptr) continue;
        Vector3 position = item->localPosition();
        float d = Along(position) - centre;
        int line = Mathf::RoundToInt(Along(position) / size);
        if (d < -extents || d > extents) {
            // Takes as many whole extents as bring the item back inside in one go: five lines of
            // 100 give extents 250 and ext2 500, so a d of -260 jumps 500 to 240, and -900 jumps
            // 1000 to 100.
            const float jump = d < -extents ? ext2 * std::ceil((-extents - d) / ext2) : -ext2 * std::ceil((d - extents) / ext2);
            const float moved = Along(position) + jump;
            const int movedLine = Mathf::RoundToInt(moved / size);
            if (unbounded || (minLine <= movedLine && movedLine <= maxLine)) {
                (mHorizontal ? position.x : position.y) = moved;
                item->setLocalPosition(position);
                // Culling below must judge the item at its new place, so d and line follow the
                // move.
                d = moved - centre;
                line = movedLine;
                UpdateItem(*item, static_cast<int>(i));
            } else {
                // The new line is outside the range, so the item stays put and the view has to
                // stop at the end of the list.
                allWithinRange = false;
            }
        } else {
            if (mFirstTime) UpdateItem(*item, static_cast<int>(i));
            allWithinRange = false;
        }
        if (!cullContent) continue;
        SetItemLine(line, *item);
        // A pressed item keeps its active state, so scrolling does not switch it off during the
        // touch; it is not counted as culled either.
        if (WidgetCamera::IsPressed(item->gameObject())) continue;
        const float e = d + shift;
        // A pool with no more lines than visibleLines hides nothing, even outside the band.
        const bool hide = lines > visibleLines && (e <= low || e >= high);
        item->gameObject()->SetActive(!hide);
        if (!hide) continue;
        // Counting by line compares with the previous culled item only, so items of one line
        // should follow each other in mChildren.
        if (!shape.cullCountsLines || line != lastCulledLine) ++culledLines;
        lastCulledLine = line;
    }
    // In a bounded list, once the culled count reaches visibleLines, the items on or past the
    // first and last lines are switched back on.
    if (cullContent && minLine < maxLine && culledLines >= visibleLines) {
        for (const auto& [at, entry] : indexDict) {
            if (Transform* item = entry.get(); item != nullptr && (at <= minLine || at >= maxLine)) item->gameObject()->SetActive(true);
        }
    }
    if (ScrollView* scroll = mScroll.get()) {
        scroll->restrictWithinPanel = !allWithinRange;
        // Items may have moved or been switched on or off above, so the view must not go on using
        // its earlier bounds.
        scroll->InvalidateBounds();
    }
}

// Only settings are copied. The callback, the pool and the panel found are left out, so the copy
// looks up its own panel and needs onInitializeItem set separately.
void WidgetWrapContent::CopyWrapContentTo(WidgetWrapContent& copy) const {
    copy.setEnabled(enabled());
    copy.itemSize = itemSize;
    copy.cullContent = cullContent;
    copy.minIndex = minIndex;
    copy.maxIndex = maxIndex;
    copy.hideInactive = hideInactive;
    copy.startDo = startDo;
}

Component* WidgetWrapContent::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<WidgetWrapContent>();
    CopyWrapContentTo(*copy);
    return copy;
}

}  // namespace engine
