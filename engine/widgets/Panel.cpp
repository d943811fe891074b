/*
 * The first panel to reach its late update in a frame runs the step for all the live ones, and the
 * others return at once. A refresh walks the panel's subtree, sorts its widgets by depth, skips
 * those outside the clip region and batches neighbours that share a material. Visibility, corners
 * and constraints all measure against `finalClipRegion()`, which is in the panel's own space, so
 * world points are converted before they are compared.
 */
#include "engine/widgets/Panel.h"

#include <algorithm>
#include <cmath>

#include "engine/pipeline/InsertionSort.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/services/Screen.h"
#include "engine/widgets/Widget.h"

namespace engine {

Panel::Panel() { LiveList<Panel>::Add(this); }

Panel::~Panel() { LiveList<Panel>::Remove(this); }

bool Panel::IsLive(const Panel* panel) {
    return panel != nullptr && panel->isLiveAndEnabled();
}

namespace {
// In place and stable: the panel step collects every frame.
void collectLive(std::vector<Panel*>& live) {
    live.clear();
    for (Panel* panel : LiveList<Panel>::Items()) {
        if (Panel::IsLive(panel)) live.push_back(panel);
    }
    // Panels of equal depth keep their order from the live list, so the render queues follow that
    // order too.
    InsertionSort(live, [](const Panel* a, const Panel* b) { return a->depth() < b->depth(); });
}
}  // namespace

void Panel::UpdateAll() {
    // Kept between frames, so the step allocates nothing once the panels have settled.
    static std::vector<Panel*> live;
    collectLive(live);
    int queue = kFirstRenderQueue;
    for (Panel* panel : live) {
        panel->Refresh();
        // The numbering runs on from panel to panel: two draw calls in the first and one in the
        // second get 3000, 3001 and 3002.
        for (DrawCall& call : panel->drawCalls_) call.renderQueue = queue++;
    }
    if (onPanelsUpdated) onPanelsUpdated();
}

void Panel::LateUpdate() {
    static unsigned long updatedAt = 0;
    if (updatedAt == World::frameSerial()) return;
    updatedAt = World::frameSerial();
    UpdateAll();
}

Panel* Panel::Find(const Transform* from) {
    for (const Transform* t = from; t != nullptr; t = t->parent()) {
        if (Panel* found = t->gameObject()->GetComponent<Panel>()) return found;
    }
    return nullptr;
}

// A change below 0.001 on both axes is neither stored nor announced. The new offset is stored
// before the call, so a listener can read it from the panel.
void Panel::setClipOffset(const Vector2& offset) {
    if (std::abs(offset.x - clipOffset_.x) < 0.001f && std::abs(offset.y - clipOffset_.y) < 0.001f) return;
    clipOffset_ = offset;
    if (onClipMove) onClipMove(this);
}

void Panel::ChainClipMove(const Object& owner, std::function<void(Panel*)> listener) {
    // The old handler moves into the new closure, so listeners run in the order they were added.
    // The weak pointer doesn't keep the owner alive, but the lock holds it for the length of the
    // call.
    onClipMove = [before = std::move(onClipMove), alive = owner.weak_from_this(), listener = std::move(listener)](Panel* panel) {
        if (before) before(panel);
        const std::shared_ptr<const Object> o = alive.lock();
        if (o && !o->IsDestroyed()) listener(panel);
    };
}

Vector4 Panel::finalClipRegion() const {
    // `ConstrainButDontClip` goes on to the base region: content is constrained to it although
    // `hasClipping()` is false.
    if (clipping == Clipping::None) {
        return {clipOffset_.x, clipOffset_.y, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    }
    return {baseClipRegion.x + clipOffset_.x, baseClipRegion.y + clipOffset_.y, baseClipRegion.z, baseClipRegion.w};
}

Vector2 Panel::GetViewSize() const {
    const Vector4 region = finalClipRegion();
    return {region.z, region.w};
}

std::array<Vector3, 4> Panel::localCorners() const {
    const Vector4 r = finalClipRegion();
    const float x0 = r.x - r.z / 2, x1 = r.x + r.z / 2, y0 = r.y - r.w / 2, y1 = r.y + r.w / 2;
    // Bottom-left, top-left, top-right, bottom-right: a region of {0, 0, 300, 200} gives (-150,
    // -100), (-150, 100), (150, 100), (150, -100).
    return {Vector3{x0, y0}, Vector3{x0, y1}, Vector3{x1, y1}, Vector3{x1, y0}};
}

std::array<Vector3, 4> Panel::worldCorners() const {
    std::array<Vector3, 4> corners = localCorners();
    for (Vector3& corner : corners) corner = transform()->TransformPoint(corner);
    return corners;
}

bool Panel::IsVisible(const Vector3& worldPoint) const {
    if (!hasClipping()) return true;
    const Vector3 p = transform()->InverseTransformPoint(worldPoint);
    const Vector4 r = finalClipRegion();
    return std::abs(p.x - r.x) <= r.z / 2 && std::abs(p.y - r.y) <= r.w / 2;
}

// Visible when the widget's box overlaps the region.
bool Panel::IsVisible(const Widget& widget) const {
    if (!hasClipping()) return true;
    const Vector4 r = finalClipRegion();
    // The corners are boxed along the panel's axes, so a rotated widget counts as visible when
    // this box reaches the region, even if its own shape doesn't. Touching edges count as overlap.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (const Vector3& corner : widget.worldCorners()) {
        const Vector3 p = transform()->InverseTransformPoint(corner);
        lo[0] = std::min(lo[0], p.x);
        lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x);
        hi[1] = std::max(hi[1], p.y);
    }
    return hi[0] >= r.x - r.z / 2 && lo[0] <= r.x + r.z / 2 && hi[1] >= r.y - r.w / 2 && lo[1] <= r.y + r.w / 2;
}

// Bounds larger than the region align to its top-left corner, as a list's first row does.
Vector3 Panel::CalculateConstrainOffset(const Vector2& min, const Vector2& max) const {
    const Vector4 r = finalClipRegion();
    const float rx0 = r.x - r.z / 2, rx1 = r.x + r.z / 2, ry0 = r.y - r.w / 2, ry1 = r.y + r.w / 2;
    Vector3 offset;
    // An oversized box moves just far enough to close a gap at one edge. With a region from -150
    // to 150, a box from -100 to 300 moves by -50, one from -300 to 100 by 50, and one from -200
    // to 200 stays. A box that fits is pushed in from the side where it sticks out.
    if (max.x - min.x > r.z) offset.x = min.x > rx0 ? rx0 - min.x : (max.x < rx1 ? rx1 - max.x : 0);
    else offset.x = min.x < rx0 ? rx0 - min.x : (max.x > rx1 ? rx1 - max.x : 0);
    if (max.y - min.y > r.w) offset.y = max.y < ry1 ? ry1 - max.y : (min.y > ry0 ? ry0 - min.y : 0);
    else offset.y = max.y > ry1 ? ry1 - max.y : (min.y < ry0 ? ry0 - min.y : 0);
    return offset;
}

bool Panel::ConstrainTargetToBounds(Transform& target, bool) {
    const Bounds bounds = Widget::CalculateRelativeWidgetBounds(target, transform());
    const Vector3 offset = CalculateConstrainOffset(bounds.min(), bounds.max());
    if (offset.sqrMagnitude() <= 0) return false;
    target.setLocalPosition(target.localPosition() + offset);
    return true;
}

void Panel::CollectWidgets(const Transform& at) {
    const GameObject* object = at.gameObject();
    if (object->IsDestroyed() || !object->activeInHierarchy()) return;
    // A nested panel ends the walk even when it is disabled; the panel that started the walk is
    // exempt. Parents are added before their children, and the stable sort in `Refresh` keeps that
    // order among equal depths.
    if (&at != transform() && object->GetComponent<Panel>() != nullptr) return;
    for (const auto& component : object->components()) {
        auto* widget = dynamic_cast<Widget*>(component.get());
        if (widget != nullptr && !widget->IsDestroyed() && widget->enabled()) widgets_.push_back(widget);
    }
    for (int i = 0; i < at.childCount(); ++i) CollectWidgets(*at.GetChild(i));
}

void Panel::Refresh() {
    widgets_.clear();
    drawCalls_.clear();
    ++refreshCount_;
    CollectWidgets(*transform());
    // Stable, and in place: a panel refreshes every frame.
    InsertionSort(widgets_, [](const Widget* a, const Widget* b) { return a->depth < b->depth; });
    for (Widget* widget : widgets_) {
        widget->UpdateGeometry();
        if (widget->geometry().verts.empty() || !IsVisible(*widget)) continue;
        // Materials are compared by pointer and with the last batch alone, so A, A, B, A in depth
        // order makes three draw calls. A widget skipped above doesn't split a batch, though it
        // stays in `widgets_`.
        if (drawCalls_.empty() || drawCalls_.back().material != widget->material) {
            drawCalls_.push_back({widget->material, widget->depth, widget->depth, 0, 0, 0});
        }
        widget->NoteDrawnBy(*this, static_cast<int>(drawCalls_.size()) - 1);
        DrawCall& call = drawCalls_.back();
        call.depthEnd = widget->depth;
        call.widgetCount += 1;
        call.vertexCount += static_cast<int>(widget->geometry().verts.size());
        call.uv2Count += static_cast<int>(widget->geometry().uvs2.size());
    }
}

Component* Panel::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Panel>();
    // The offset is set directly, which tells no listener, and the original's `onClipMove` isn't
    // carried over.
    copy->depth_ = depth_;
    copy->alpha = alpha;
    copy->sortingOrder = sortingOrder;
    copy->clipping = clipping;
    copy->baseClipRegion = baseClipRegion;
    copy->clipSoftness = clipSoftness;
    copy->clipOffset_ = clipOffset_;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
