/*
 * Measures the widgets under the object and under each child to be laid out, then writes the
 * children's local positions so that those measured bounds, not the pivots, line up in a row, a
 * column or tiles. Start places them once and switches the component off; setRepositionNow sets a
 * flag and switches it on again, so that LateUpdate does the work and switches it off. Reposition
 * may also be called directly, and it fills the shared measurement list before either layout
 * method reads it.
 */
#include "ui/layout/UILayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"

namespace {

using engine::Bounds;
using engine::Vector3;

float left(const Bounds& b) { return b.center.x - b.extents.x; }
float right(const Bounds& b) { return b.center.x + b.extents.x; }
float top(const Bounds& b) { return b.center.y + b.extents.y; }
float bottom(const Bounds& b) { return b.center.y - b.extents.y; }

// Where a run of `span` starts inside `own`: from the near edge past its padding, so that it
// ends at the far edge before its padding, or centred; an unmodified axis starts at 0.
float runStartX(UILayout::HorizontalAlign align, const Bounds& own, float span, const engine::Vector4& padding) {
    switch (align) {
        case UILayout::HorizontalAlign::Left: return left(own) + padding.z;
        // The span holds the gaps between items but none after the last: with the right edge at
        // 50, a span of 60 and padding 5, the run starts at -15 and ends at 45.
        case UILayout::HorizontalAlign::Right: return right(own) - span - padding.w;
        case UILayout::HorizontalAlign::Center: return own.center.x - span / 2;
        case UILayout::HorizontalAlign::DoNotModify: break;
    }
    return 0;
}

// Runs go downward: the start is the run's top.
float runStartY(UILayout::VerticalAlign align, const Bounds& own, float span, const engine::Vector4& padding) {
    switch (align) {
        case UILayout::VerticalAlign::Top: return top(own) - padding.x;
        // The span is added because a run is placed from its top: with the bottom edge at -50,
        // padding 5 and a span of 60, it starts at 15 and ends at -45.
        case UILayout::VerticalAlign::Bottom: return bottom(own) + padding.y + span;
        case UILayout::VerticalAlign::Middle: return own.center.y + span / 2;
        case UILayout::VerticalAlign::DoNotModify: break;
    }
    return 0;
}

}  // namespace

// A request made before this runs is met here too, as Reposition clears the flag.
void UILayout::Start() {
    Init();
    Reposition();
    setEnabled(false);
}

void UILayout::LateUpdate() {
    if (mReposition) Reposition();
    setEnabled(false);
}

void UILayout::setRepositionNow(bool now) {
    if (!now) return;
    mReposition = true;
    setEnabled(true);
}

void UILayout::Init() {
    mInitDone = true;
    mPanel = engine::Panel::Find(transform());
}

std::vector<engine::Transform*> UILayout::GetChildList() const {
    std::vector<engine::Transform*> list;
    const engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (!hideInactive || child->gameObject()->activeInHierarchy()) list.push_back(child);
    }
    return list;
}

// The widgets under the object, in its own space, scaled by its own scale.
Bounds UILayout::BoundsOf(const engine::Transform& t) const {
    Bounds b = engine::Widget::CalculateRelativeWidgetBounds(t, &t, !hideInactive);
    // The scale turns a child's own units into its parent's, in which local positions are set:
    // widgets 100 wide under a scale of 0.5 measure 50. Rotation is not taken into account.
    const Vector3 scale = t.localScale();
    b.center = Vector3::Scale(b.center, scale);
    b.extents = Vector3::Scale(b.extents, scale);
    return b;
}

void UILayout::Measure() {
    measured_.clear();
    const engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (hideInactive && !child->gameObject()->activeInHierarchy()) continue;
        measured_.push_back({child, BoundsOf(*child)});
    }
}

void UILayout::Reposition() {
    // A direct call can come before Start. On an inactive object the panel lookup is put off to a
    // later call or to Start.
    if (gameObject()->activeInHierarchy() && !mInitDone) Init();
    mReposition = false;
    // Taken before any child moves, because these bounds are built from the widgets under the
    // object and would shift with them.
    const Bounds own = BoundsOf(*transform());
    Measure();
    if (!measured_.empty()) {
        if (direction == Direction::TileLayout) LayOutTiles(own);
        else LayOutLine(own);
    }
    // This step and the callback run even when no child was measured. The callback comes last, so
    // it sees the final positions.
    if (engine::Panel* panel = mPanel.get(); keepWithinPanel && panel != nullptr) {
        panel->ConstrainTargetToBounds(*transform(), true);
        if (auto* scroll = panel->gameObject()->GetComponent<engine::ScrollView>()) scroll->UpdateScrollbars(true);
    }
    if (onReposition) onReposition();
}

void UILayout::LayOutLine(const Bounds& own) {
    const float n = static_cast<float>(measured_.size());
    float sumW = 0, sumH = 0;
    for (const Measured& m : measured_) {
        sumW += m.bounds.size().x;
        sumH += m.bounds.size().y;
    }
    const float ownW = own.size().x, ownH = own.size().y;
    if (direction == Direction::HorizontalLayout) {
        // Needs at least one child, which Reposition ensures. Widths 40 and 60 with a gap of 10
        // give a span of 110; centred on 0 the run starts at -55 and the bounds are centred at -35
        // and 25.
        const float span = sumW + gap.x * (n - 1);
        float x = runStartX(horizontalAlign, own, span, padding);
        for (const Measured& m : measured_) {
            const float w = m.bounds.size().x, h = m.bounds.size().y;
            Vector3 p = m.child->localPosition();
            // Subtracting the bounds' centre makes up for widgets that are off their pivot: if
            // they are centred 20 to its right, the child is placed 20 further left.
            p.x = x + w / 2 - m.bounds.center.x;
            x += w + gap.x;
            // Across the run each child is aligned on its own, around the local origin and without
            // padding: in a height of 100, a child 40 high goes to 30 for Top. DoNotModify keeps
            // its old y.
            if (verticalAlign == VerticalAlign::Top) p.y = (ownH - h) / 2 - m.bounds.center.y;
            else if (verticalAlign == VerticalAlign::Bottom) p.y = (h - ownH) / 2 - m.bounds.center.y;
            else if (verticalAlign == VerticalAlign::Middle) p.y = -m.bounds.center.y;
            m.child->setLocalPosition(p);
        }
        return;
    }
    const float span = sumH + gap.y * (n - 1);
    float y = runStartY(verticalAlign, own, span, padding);
    for (const Measured& m : measured_) {
        const float w = m.bounds.size().x, h = m.bounds.size().y;
        Vector3 p = m.child->localPosition();
        p.y = y - h / 2 - m.bounds.center.y;
        y -= h + gap.y;
        if (horizontalAlign == HorizontalAlign::Left) p.x = (w - ownW) / 2 - m.bounds.center.x;
        else if (horizontalAlign == HorizontalAlign::Right) p.x = (ownW - w) / 2 - m.bounds.center.x;
        else if (horizontalAlign == HorizontalAlign::Center) p.x = -m.bounds.center.x;
        m.child->setLocalPosition(p);
    }
}

// Without a column count every child sits in one row, and the block is that row.
void UILayout::LayOutTiles(const Bounds& own) {
    const int count = static_cast<int>(measured_.size());
    const int perRow = columns >= 1 ? columns : count;
    // Rounds up, so a part-filled last row counts: 7 children in 3 columns need 3 rows. The count
    // is at least 1 here, which keeps perRow from being a zero divisor.
    const int rows = (count + perRow - 1) / perRow;
    const float blockW = cellSize.x * static_cast<float>(perRow) + gap.x * static_cast<float>(std::max(0, perRow - 1));
    const float blockH = cellSize.y * static_cast<float>(rows) + gap.y * static_cast<float>(std::max(0, rows - 1));
    const float startX = runStartX(horizontalAlign, own, blockW, padding);
    const float startY = runStartY(verticalAlign, own, blockH, padding);
    float x = startX, y = startY;
    int column = 0;
    for (const Measured& m : measured_) {
        Vector3 p = m.child->localPosition();
        p.x = x + cellSize.x / 2 - m.bounds.center.x;
        p.y = y - cellSize.y / 2 - m.bounds.center.y;
        m.child->setLocalPosition(p);
        x += m.bounds.size().x + gap.x;
        if (++column == columns && columns >= 1) {
            column = 0;
            x = startX;
            y -= m.bounds.size().y + gap.y;
        }
    }
}

// The callback, the panel reference and any pending request are not copied, so the clone looks up
// a panel of its own when it is initialised.
engine::Component* UILayout::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<UILayout>();
    copy->setEnabled(enabled());
    copy->columns = columns;
    copy->cellSize = cellSize;
    copy->direction = direction;
    copy->horizontalAlign = horizontalAlign;
    copy->verticalAlign = verticalAlign;
    copy->hideInactive = hideInactive;
    copy->keepWithinPanel = keepWithinPanel;
    copy->padding = padding;
    copy->gap = gap;
    return copy;
}
