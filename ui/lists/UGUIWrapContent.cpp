/*
 * Shows a long list with a small pool of items. SortBasedOnScrollMovement sets it up: it finds the
 * scroll rect, gathers the pool, sizes this object for the whole range, then places and fills the
 * items. Until that has run, WrapContent has no items to move. Start hooks WrapContent to the
 * scroll rect, and each scroll sends it to one of three wrappers, for a grid, for rows of their
 * own size or for a single line. Rows are read back from item positions, except in the flexible
 * mode, where `mChildrenIndices` runs parallel to `mChildren` and remembers them.
 */
#include "ui/lists/UGUIWrapContent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/VQRLog.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

using engine::Mathf;

namespace {

// Whole-number division rounded up, for either sign of `a`; b > 0.
long long ceilDiv(long long a, long long b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

bool inRange(long long value, int lo, int hi) { return lo <= value && value <= hi; }

}  // namespace

void UGUIWrapContent::setItemSizes(std::vector<float> sizes) {
    mItemSizes = std::move(sizes);
    // Sizes 50, 80, 30 give sums 0, 50, 130, 160: entry i is where row i starts, and there is one
    // entry more than there are rows.
    preItemSizeSum.assign(1, 0.0f);
    for (float size : mItemSizes) preItemSizeSum.push_back(preItemSizeSum.back() + size);
}

void UGUIWrapContent::Start() {
    if (FindScrollView()) {
        // The listener holds a Ref instead of a bare `this` and does nothing once that yields
        // null.
        mScroll->onValueChanged.AddListener([self = engine::Ref<UGUIWrapContent>(this)](engine::Vector2) {
            if (UGUIWrapContent* list = self.get()) list->WrapContent();
        });
    }
    // From here on the wrappers fill only items that move; while the flag is set they also fill
    // those that stay.
    mFirstTime = false;
}

bool UGUIWrapContent::FindScrollView() {
    mContentTrans = dynamic_cast<engine::RectTransform*>(transform());
    engine::ScrollRect* scroll = gameObject()->GetComponentInParent<engine::ScrollRect>();
    mScroll = scroll;
    if (scroll == nullptr) return false;
    const engine::Transform* content = scroll->content.get();
    wrapContentToContent = {};
    // Adds up the offsets from this object to just below the content, stopping at the scroll rect
    // too if the content is not among the parents. When this object is the content itself, the sum
    // stays zero.
    for (const engine::Transform* t = transform(); t != nullptr && t != content && t != scroll->transform(); t = t->parent()) {
        wrapContentToContent += t->localPosition();
    }
    return true;
}

bool UGUIWrapContent::Horizontal() const {
    const engine::ScrollRect* scroll = mScroll.get();
    return scroll != nullptr && scroll->horizontal;
}

float UGUIWrapContent::AlongSize(const engine::RectTransform& rect) const { return Horizontal() ? rect.rect().width : rect.rect().height; }

void UGUIWrapContent::SetAlongSize(engine::RectTransform& rect, float size) const {
    engine::Vector2 delta = rect.sizeDelta();
    (Horizontal() ? delta.x : delta.y) = size;
    rect.setSizeDelta(delta);
}

// Measured from the viewport's centre, the viewport hanging from its top-left corner.
float UGUIWrapContent::FromCentre(const engine::Vector3& position) const {
    const engine::ScrollRect* scroll = mScroll.get();
    const engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    // The content's own position is what scrolling changes. In a vertical view 400 high with no
    // other offset, an item at y = -500 is at -500 + 300 + 200 = 0, the centre, once the content
    // has moved to y = 300.
    const float offset = Along(wrapContentToContent) + (content ? Along(content->localPosition()) : 0.0f);
    const engine::Vector2 clip = scroll ? scroll->clipRegion() : engine::Vector2{};
    return Horizontal() ? position.x + offset - clip.x / 2 : position.y + offset + clip.y / 2;
}

// Guards RowSize and Between, which index without checks. It tests the sums as well because
// `mItemSizes` is public and can be changed without them. The wide type lets callers pass a row
// plus the pool size without overflow.
bool UGUIWrapContent::RowKnown(long long row) const {
    return row >= 0 && row < static_cast<long long>(mItemSizes.size()) && row + 1 < static_cast<long long>(preItemSizeSum.size());
}

float UGUIWrapContent::Between(int p, int q) const {
    // With sizes 50, 80, 30, rows 0 and 2 start at 0 and 130: 130 + (30 - 50) / 2 = 120, which is
    // the gap between their centres at 25 and 145.
    return preItemSizeSum[static_cast<size_t>(q)] - preItemSizeSum[static_cast<size_t>(p)] + (RowSize(q) - RowSize(p)) / 2;
}

void UGUIWrapContent::GatherPool() {
    const engine::Transform* own = transform();
    const int count = own->childCount();
    // Divides by `lineNum`, so the caller has to turn away values below 1 first. With 14 children
    // and 4 per line, 12 are used.
    const int usable = multiLine ? lineNum * (count / lineNum) : count;
    if (!multiLine && flexible) mChildrenIndices.clear();
    for (int i = 0; i < count; ++i) {
        auto* child = dynamic_cast<engine::RectTransform*>(own->GetChild(i));
        if (child == nullptr) continue;
        // Children that don't complete a line, or that outnumber the rows in the flexible mode,
        // are switched off and left out of the pool.
        const bool beyond = multiLine ? i >= usable : flexible && i >= static_cast<int>(mItemSizes.size());
        if (beyond) {
            child->gameObject()->SetActive(false);
            continue;
        }
        if (hideInactive && !child->gameObject()->activeInHierarchy()) continue;
        if (!multiLine && flexible) {
            // The row is the place in the pool, not the child's number: when an inactive child is
            // skipped, the next one takes its row. This keeps `mChildrenIndices` in step with
            // `mChildren`.
            const int row = static_cast<int>(mChildren.size());
            SetAlongSize(*child, RowSize(row));
            mChildrenIndices.push_back(row);
        }
        mChildren.emplace_back(child);
    }
}

// This object holds every row: its pivot sits on the first row's edge.
void UGUIWrapContent::FitContent() {
    if (mContentTrans == nullptr) return;
    const engine::Vector2 clip = mScroll->clipRegion();
    const bool horizontal = Horizontal();
    // Both ends count, so 0 to 9 is 10 rows; a range with its end before its start gives 0.
    const float rows = static_cast<float>(std::max(0, maxIndex + 1 - minIndex));
    float along = itemSize * rows, across = horizontal ? clip.y : clip.x;
    if (multiLine) {
        // Part of a line takes a whole one: 10 items with 4 per line need 3 lines.
        along = itemSize * static_cast<float>(ceilDiv(std::max(0, maxIndex + 1 - minIndex), lineNum));
        across = itemSize2 * static_cast<float>(lineNum);
    } else if (flexible) {
        // The flexible mode takes its length from all the stored sizes, not from `minIndex` and
        // `maxIndex`.
        along = preItemSizeSum.empty() ? 0.0f : preItemSizeSum.back();
    }
    // With the pivot on the starting edge, row 0 begins at local 0 and a longer list grows away
    // from it, so placed items need no shift.
    mContentTrans->setPivot(horizontal ? engine::Vector2{0, 0.5f} : engine::Vector2{0.5f, 1});
    mContentTrans->setSizeDelta(horizontal ? engine::Vector2{along, across} : engine::Vector2{across, along});
}

void UGUIWrapContent::SortBasedOnScrollMovement() {
    if (!FindScrollView()) return;
    if (multiLine && lineNum < 1) {
        VQRLog::Error("UI", "UGUIWrapContent on {0}: a grid needs at least one item per line, not {1}", name(), lineNum);
        return;
    }
    // GatherPool appends, so a repeated call would otherwise list the children twice.
    mChildren.clear();
    GatherPool();
    // Only the equal single line follows the items' present positions. Flexible items already have
    // a row and its size by child order, and sorting them would part them from `mChildrenIndices`;
    // a grid is laid out in child order too.
    if (!multiLine && !flexible) {
        const bool horizontal = Horizontal();
        std::stable_sort(mChildren.begin(), mChildren.end(), [horizontal](const auto& a, const auto& b) {
            // Rows go down as y shrinks, so the larger y comes first. Items at the same position
            // keep their child order because the sort is stable.
            return horizontal ? a->localPosition().x < b->localPosition().x : a->localPosition().y > b->localPosition().y;
        });
    }
    // Has to come before the placing, which reads this object's new width to centre a vertical
    // grid.
    FitContent();
    ResetChildPositions();
}

void UGUIWrapContent::ResetChildPositions() {
    const bool horizontal = Horizontal();
    const float contentWidth = mContentTrans ? mContentTrans->rect().width : 0.0f;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        engine::RectTransform* item = mChildren[i].get();
        if (item == nullptr) continue;
        const engine::Vector2 pivot = item->pivot();
        const int at = static_cast<int>(i);
        engine::Vector3 p;
        if (multiLine && lineNum >= 1) {
            const float line = static_cast<float>(at / lineNum), across = static_cast<float>(at % lineNum);
            p = horizontal ? engine::Vector3{itemSize * line + pivot.x * itemSize, -itemSize2 * across - pivot.y * itemSize2, 0}
                           : engine::Vector3{itemSize2 * across + pivot.x * itemSize2 - contentWidth / 2, -itemSize * line - pivot.y * itemSize, 0};
        } else if (flexible) {
            const float before = i < preItemSizeSum.size() ? preItemSizeSum[i] : 0.0f;
            const float size = RowKnown(at) ? RowSize(at) : 0.0f;
            p = horizontal ? engine::Vector3{before + pivot.x * size, 0, 0} : engine::Vector3{0, -(before + pivot.y * size), 0};
        } else {
            const float before = itemSize * static_cast<float>(at);
            p = horizontal ? engine::Vector3{before + pivot.x * itemSize, 0, 0} : engine::Vector3{0, -(before + pivot.y * itemSize), 0};
        }
        item->setLocalPosition(p);
        // A fresh layout puts each item on the row equal to its place in the pool, so both numbers
        // are the same here.
        UpdateItem(*item, at, at);
    }
    mFirstTime = false;
}

void UGUIWrapContent::UpdateItem(engine::RectTransform& item, int index, int realIndex) {
    // The size is set before the callback, so the callback finds the item at its new size. A row
    // without a known size leaves the item's size alone, and the callback still runs.
    if (flexible && RowKnown(realIndex)) SetAlongSize(item, RowSize(realIndex));
    if (onInitializeItem) onInitializeItem(item.gameObject(), index, realIndex);
}

void UGUIWrapContent::WrapContent() {
    // The wrappers rely on this check; WrapFlexible uses `mScroll` without testing it again.
    if (mScroll.get() == nullptr) return;
    if (multiLine) WrapGrid();
    else if (flexible) WrapFlexible();
    else WrapSingleLine();
}

// Items beyond half the pool's extent from the view's centre move whole extents to the other
// end, unless their new row leaves the range.
void UGUIWrapContent::WrapSingleLine() {
    const int n = static_cast<int>(mChildren.size());
    if (n == 0 || itemSize <= 0) return;
    // Five items of 100 cover 500, so an item may be up to 250 from the centre before it moves.
    const float extent = itemSize * static_cast<float>(n), half = extent / 2;
    const bool horizontal = Horizontal();
    for (int i = 0; i < n; ++i) {
        engine::RectTransform* item = mChildren[static_cast<size_t>(i)].get();
        if (item == nullptr) continue;
        engine::Vector3 p = item->localPosition();
        const float d = FromCentre(p);
        const bool moved = d < -half || d > half;
        // The jump is worked out in one go, however far the list was scrolled: with extent 500, d
        // = -800 gives ceil(550 / 500) = 2 extents, which brings it to 200.
        if (d < -half) Along(p) += extent * std::ceil((-half - d) / extent);
        else if (d > half) Along(p) -= extent * std::ceil((d - half) / extent);
        // An item's pivot lies inside its row's span, so flooring finds the row: x = 750 with size
        // 100 is row 7.
        const int real = Mathf::FloorToInt(horizontal ? p.x / itemSize : -p.y / itemSize);
        // `p` is a copy, so an item whose new row is out of range keeps its old position and
        // contents, and is tried again on the next scroll.
        if (moved && inRange(real, minIndex, maxIndex)) {
            item->setLocalPosition(p);
            UpdateItem(*item, i, real);
        } else if (!moved && mFirstTime) {
            UpdateItem(*item, i, real);
        }
    }
}

// As one line, by whole lines of `lineNum` items; an item keeps its place across the lines.
void UGUIWrapContent::WrapGrid() {
    const int n = static_cast<int>(mChildren.size());
    if (n == 0 || lineNum < 1 || itemSize <= 0) return;
    // Fewer items than one line would make the extent zero, and it is a divisor below.
    const int lines = n / lineNum;
    if (lines == 0) return;
    const float extent = itemSize * static_cast<float>(lines), half = extent / 2;
    const long long firstLine = ceilDiv(minIndex, lineNum), lastLine = ceilDiv(maxIndex, lineNum);
    const bool horizontal = Horizontal();
    const float contentWidth = mContentTrans ? mContentTrans->rect().width : 0.0f;
    for (int i = 0; i < n; ++i) {
        engine::RectTransform* item = mChildren[static_cast<size_t>(i)].get();
        if (item == nullptr) continue;
        engine::Vector3 p = item->localPosition();
        // Reverses the placing in ResetChildPositions. For item 7 of the example there, the
        // vertical case gives (120 + 0) / 80, floored to 1. A horizontal grid places its items
        // towards negative y, so there the result is zero or negative.
        const int across = itemSize2 > 0 ? Mathf::FloorToInt(horizontal ? (p.y + itemSize2 / 2) / itemSize2
                                                              : (contentWidth / 2 + p.x) / itemSize2)
                                         : 0;
        const float d = FromCentre(p);
        const bool moved = d < -half || d > half;
        if (d < -half) Along(p) += extent * std::ceil((-half - d) / extent);
        else if (d > half) Along(p) -= extent * std::ceil((d - half) / extent);
        const long long line = Mathf::FloorToInt(horizontal ? p.x / itemSize : -p.y / itemSize);
        const long long real = horizontal ? lineNum * line - across : lineNum * line + across;
        // The product is computed in the wide type, and an index that would not fit the callback's
        // int is skipped before the casts below.
        if (real < std::numeric_limits<int>::min() || real > std::numeric_limits<int>::max()) continue;
        if (moved && firstLine <= line && line <= lastLine) {
            item->setLocalPosition(p);
            UpdateItem(*item, i, static_cast<int>(real));
        } else if (!moved && mFirstTime) {
            UpdateItem(*item, i, static_cast<int>(real));
        }
    }
}

// Each item steps a pool's worth of rows at a time, by the distance between the rows' centres,
// and takes its new row's size.
void UGUIWrapContent::WrapFlexible() {
    const int n = static_cast<int>(mChildren.size());
    if (n == 0) return;
    // This pass finds the pool's total size and the sizes of its two outermost items. The limits
    // are fixed before the loop below resizes anything, so one pass judges each item by the same
    // limits.
    float total = 0, lowSize = 0, highSize = 0;
    float lowest = std::numeric_limits<float>::infinity(), highest = -lowest;
    for (const auto& ref : mChildren) {
        const engine::RectTransform* item = ref.get();
        if (item == nullptr) continue;
        const float size = AlongSize(*item), at = Along(item->localPosition());
        total += size;
        if (at < lowest) lowest = at, lowSize = size;
        if (at > highest) highest = at, highSize = size;
    }
    const engine::Vector2 clipSize = mScroll->clipRegion();
    const float clip = Horizontal() ? clipSize.x : clipSize.y;
    // An item must be clear of the view by the outermost item's size and also beyond half the
    // pool: with a view of 400, an outer item of 80 and a total of 700, the limit is min(-280,
    // -350) = -350.
    const float low = std::min(-clip / 2 - lowSize, -total / 2);
    const float high = std::max(clip / 2 + highSize, total / 2);
    const bool horizontal = Horizontal();
    auto canGo = [this](long long row, bool up) { return up ? row <= maxIndex && RowKnown(row) : row >= minIndex && RowKnown(row); };
    for (int i = 0; i < n && i < static_cast<int>(mChildrenIndices.size()); ++i) {
        engine::RectTransform* item = mChildren[static_cast<size_t>(i)].get();
        if (item == nullptr) continue;
        int r = mChildrenIndices[static_cast<size_t>(i)];
        if (!RowKnown(r)) continue;
        const int start = r;
        engine::Vector3 p = item->localPosition();
        float d = FromCentre(p);
        // Later rows lie to the right (x grows) or below (y shrinks).
        const float toLater = horizontal ? 1.0f : -1.0f;
        // In a vertical list, rows scrolled past lie above the centre, so for them d is large and
        // positive; the comparisons swap ends.
        const bool behind = horizontal ? d < low : d >= high;
        const bool ahead = horizontal ? d >= high : d <= low;
        if (behind) {
            // Position, distance and row advance together, a whole pool of rows at a time, so two
            // items never land on the same row. The loop ends inside the limit or at the last row
            // allowed. With 3 items and sizes 50, 80, 30, 60, going from row 0 to row 3 moves the
            // item 160 + (60 - 50) / 2 = 165.
            while ((horizontal ? d < low : d >= high) && canGo(static_cast<long long>(r) + n, true)) {
                const float step = Between(r, r + n) * toLater;
                Along(p) += step;
                d += step;
                r += n;
            }
        } else if (ahead) {
            while ((horizontal ? d >= high : d <= low) && canGo(static_cast<long long>(r) - n, false)) {
                // Takes the pair in the same order as the forward step, so going back undoes
                // exactly the distance gone forward.
                const float step = Between(r - n, r) * toLater;
                Along(p) -= step;
                d -= step;
                r -= n;
            }
        } else if (mFirstTime) {
            UpdateItem(*item, i, r);
        }
        if (r == start) continue;
        item->setLocalPosition(p);
        // The position and row are stored before the item is filled, so a callback that reads
        // childrenIndices() sees the new row.
        mChildrenIndices[static_cast<size_t>(i)] = r;
        UpdateItem(*item, i, r);
    }
}

engine::Component* UGUIWrapContent::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<UGUIWrapContent>();
    copy->setEnabled(enabled());
    copy->hideInactive = hideInactive;
    copy->minIndex = minIndex;
    copy->maxIndex = maxIndex;
    copy->flexible = flexible;
    // Goes through the setter so that the copy gets its running sums too. The callback and the
    // pool are not copied: the copy needs its own `onInitializeItem` and a call to
    // SortBasedOnScrollMovement.
    copy->setItemSizes(mItemSizes);
    copy->itemSize = itemSize;
    copy->multiLine = multiLine;
    copy->itemSize2 = itemSize2;
    copy->lineNum = lineNum;
    return copy;
}
