/*
 * Lays a pool of items out in lines and fills each for the index its position stands for.
 * SortBasedOnScrollMovement gathers the children and ResetChildPositions places them, filling each
 * one as soon as it is placed; later moves go through WrapContent to the base class's WrapLines.
 * UpdateItem works the index out from the position and the current spacing, so after Reposition
 * changes `rowWidth` the items need a new layout before they are filled again.
 */
#include "ui/lists/MultiRowWrapContent.h"

#include <cmath>
#include <cstdlib>

#include "core/VQRLog.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"

namespace {

constexpr float kAutoAdjustWidth = 1100;

// The sign is dropped because lines or places may run towards negative y. Rounding absorbs float
// drift: -299.9 with a step of 100 gives 3. A step of zero or less gives 0 instead of dividing.
int stepsOf(float distance, int step) { return step > 0 ? std::abs(engine::Mathf::RoundToInt(distance / static_cast<float>(step))) : 0; }

}  // namespace

void MultiRowWrapContent::SortBasedOnScrollMovement() {
    if (!CacheScrollView()) return;
    if (rowNum < 1) {
        VQRLog::Error("UI", "MultiRowWrapContent on {0}: a line needs at least one item, not {1}", name(), rowNum);
        return;
    }
    GatherChildren(rowNum * (mTrans->childCount() / rowNum));
    ResetChildPositions();
}

void MultiRowWrapContent::ResetChildPositions() {
    if (rowNum < 1) return;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        engine::Transform* item = mChildren[i].get();
        if (item == nullptr) continue;
        const int at = static_cast<int>(i);
        const float line = static_cast<float>(at / rowNum * itemSize), place = static_cast<float>(at % rowNum * rowWidth);
        item->setLocalPosition(mHorizontal ? engine::Vector3{line, -place, 0} : engine::Vector3{place, -line, 0});
        UpdateItem(*item, at);
    }
}

void MultiRowWrapContent::UpdateItem(engine::Transform& item, int index) {
    if (!onInitializeItem) return;
    const engine::Vector3 p = item.localPosition();
    const int line = stepsOf(mHorizontal ? p.x : -p.y, itemSize);
    const int place = stepsOf(mHorizontal ? p.y : p.x, rowWidth);
    onInitializeItem(item.gameObject(), index, rowNum * line + place);
}

void MultiRowWrapContent::WrapContent() { WrapLines({rowNum, true, true}); }

void MultiRowWrapContent::Reposition() {
    const engine::Transform* parent = transform()->parent();
    engine::Panel* panel = parent ? parent->gameObject()->GetComponent<engine::Panel>() : nullptr;
    if (bAutoAdjust && rowNum >= 2) {
        if (panel == nullptr) {
            VQRLog::Error("UI", "MultiRowWrapContent on {0}: fitting the lines needs a panel on the parent", name());
        } else if (panel->finalClipRegion().z > kAutoAdjustWidth) {
            // The width test reads the final clip region but the fit uses the base one: 1230 wide
            // with padding 15 and 3 items gives (1230 - 30) / 3 = 400.
            rowWidth = static_cast<int>(std::trunc((panel->baseClipRegion.z - 2.0f * static_cast<float>(padding)) / static_cast<float>(rowNum)));
        }
    }
    engine::Vector3 position = transform()->localPosition();
    // Shifts left by half a line's span: 3 items 100 apart sit at 0, 100 and 200, so x becomes
    // -100.
    position.x = static_cast<float>((1 - rowNum) * rowWidth / 2);
    transform()->setLocalPosition(position);
}

void MultiRowWrapContent::AutoAdjust() {
    if (bAutoAdjust) Reposition();
}

engine::Component* MultiRowWrapContent::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<MultiRowWrapContent>();
    CopyWrapContentTo(*copy);
    copy->rowNum = rowNum;
    copy->rowWidth = rowWidth;
    copy->padding = padding;
    copy->bAutoAdjust = bAutoAdjust;
    return copy;
}
