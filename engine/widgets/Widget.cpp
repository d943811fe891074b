/*
 * Holds what the kit's widgets share: placing the rectangle around the pivot, rebuilding geometry,
 * finding the panel and measuring whole trees of widgets. UpdateGeometry empties the buffer and
 * calls the subclass's OnFill, which adds its quads in local space. The panel that draws the
 * widget reports back through NoteDrawnBy, and drawCall trusts that record only until the panel's
 * next refresh.
 */
#include "engine/widgets/Widget.h"

#include <algorithm>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"

namespace engine {

// The match is exact, including upper and lower case; an unknown name gives no value.
std::optional<WidgetPivot> WidgetPivotFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, WidgetPivot>, 9> names{{
        {"TopLeft", WidgetPivot::TopLeft},
        {"Top", WidgetPivot::Top},
        {"TopRight", WidgetPivot::TopRight},
        {"Left", WidgetPivot::Left},
        {"Center", WidgetPivot::Center},
        {"Right", WidgetPivot::Right},
        {"BottomLeft", WidgetPivot::BottomLeft},
        {"Bottom", WidgetPivot::Bottom},
        {"BottomRight", WidgetPivot::BottomRight},
    }};
    for (const auto& [text, pivot] : names) {
        if (text == name) return pivot;
    }
    return std::nullopt;
}

// Relies on the pivots being numbered left to right and top to bottom, three to a row. Index 5 is
// column 2, row 1, which gives (1, 0.5): the right edge at half height.
Vector2 Widget::pivotOffset() const {
    const int index = static_cast<int>(pivot);
    const int column = index % 3, row = index / 3;
    return {column * 0.5f, 1 - row * 0.5f};
}

// The pivot is the local origin, and the rectangle is laid around it. A 100 by 40 widget with
// offset (0.5, 1) spans x from -50 to 50 and y from -40 to 0.
Vector4 Widget::drawingDimensions() const {
    const Vector2 offset = pivotOffset();
    const float x0 = -offset.x * static_cast<float>(width);
    const float y0 = -offset.y * static_cast<float>(height);
    return {x0, y0, x0 + static_cast<float>(width), y0 + static_cast<float>(height)};
}

// Bottom-left, top-left, top-right, bottom-right.
std::array<Vector3, 4> Widget::localCorners() const {
    const Vector4 d = drawingDimensions();
    return {Vector3{d.x, d.y}, Vector3{d.x, d.w}, Vector3{d.z, d.w}, Vector3{d.z, d.y}};
}

std::array<Vector3, 4> Widget::worldCorners() const {
    std::array<Vector3, 4> corners = localCorners();
    for (Vector3& corner : corners) corner = transform()->TransformPoint(corner);
    return corners;
}

const DrawCall* Widget::drawCall() const {
    const Panel* panel = drawnBy_.get();
    // A differing count means the panel has refreshed since, so the stored index may point at
    // another widget's call. The returned pointer leads into the panel's own list and should not
    // be kept.
    if (panel == nullptr || drawnAt_ != panel->refreshCount()) return nullptr;
    const auto& calls = panel->drawCalls();
    return drawnIndex_ >= 0 && drawnIndex_ < static_cast<int>(calls.size()) ? &calls[drawnIndex_] : nullptr;
}

void Widget::NoteDrawnBy(const Panel& panel, int drawCallIndex) {
    if (drawnBy_.get() != &panel) drawnBy_ = &panel;
    drawnIndex_ = drawCallIndex;
    drawnAt_ = panel.refreshCount();
}

// The search starts at the widget's own object, so the nearest panel wins.
Panel* Widget::panel() const {
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        if (Panel* found = t->gameObject()->GetComponent<Panel>()) return found;
    }
    return nullptr;
}

void Widget::StartArabicInit() {
    // While the language test is unset or answers no, the done flag stays false and the question
    // is asked again at the next geometry update. Once it is set, the x scale cannot be negated a
    // second time.
    if (isArabicInitDone || !rightToLeftLanguage || !rightToLeftLanguage()) return;
    isArabicInitDone = true;
    if (!isArabicFlip) return;
    Vector3 scale = transform()->localScale();
    scale.x = -scale.x;
    transform()->setLocalScale(scale);
}

void Widget::UpdateGeometry() {
    StartArabicInit();
    // Cleared even when the widget has no area, so old vertices do not stay behind.
    geometry_.Clear();
    if (width > 0 && height > 0) OnFill(geometry_);
    if (autoResizeBoxCollider) ResizeCollider();
}

void Widget::OnFill(WidgetGeometry&) {}

void Widget::ResizeCollider() {
    BoxCollider* box = gameObject()->GetComponent<BoxCollider>();
    if (box == nullptr) return;
    const Vector4 d = drawingDimensions();
    // Only x and y follow the widget; the collider keeps its own depth and z centre.
    box->center = {(d.x + d.z) / 2, (d.y + d.w) / 2, box->center.z};
    box->size = {d.z - d.x, d.w - d.y, box->size.z};
}

namespace {

struct BoundsGrowth {
    const Transform* space = nullptr;
    bool includeInactive = false;
    bool any = false;
    Vector3 lo, hi;
    void Add(const Vector3& p) {
        // The first point sets both corners. Starting from a zero box would pull the origin into
        // the result.
        lo = any ? Vector3::Min(lo, p) : p;
        hi = any ? Vector3::Max(hi, p) : p;
        any = true;
    }
};

// A point of `from`'s space in `space`, when `space` is `from` or above it: each level's own
// scale, rotation and position, with no matrix to invert. Null otherwise.
std::optional<Vector3> pointAbove(const Transform& from, const Transform& space, Vector3 p) {
    for (const Transform* t = &from; t != nullptr; t = t->parent()) {
        if (t == &space) return p;
        // Scale first, then rotation, then position. A point at x 10 under scale 2 and position 5,
        // unrotated, lands at 25 in the parent.
        p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
    }
    return std::nullopt;
}

// Walks the tree itself rather than gathering the widgets: layouts measure every frame.
void growBy(const Transform& at, BoundsGrowth& growth) {
    const GameObject* object = at.gameObject();
    // Returning here skips the children too, so an inactive branch is left out whole. A disabled
    // widget, by contrast, is skipped alone and its children still count.
    if (object->IsDestroyed() || (!growth.includeInactive && !object->activeInHierarchy())) return;
    for (const auto& component : object->components()) {
        const auto* widget = dynamic_cast<const Widget*>(component.get());
        if (widget == nullptr || widget->IsDestroyed()) continue;
        if (!growth.includeInactive && !widget->isActiveAndEnabled()) continue;
        for (const Vector3& corner : widget->localCorners()) {
            const std::optional<Vector3> p = pointAbove(at, *growth.space, corner);
            // When the target space is not above this object, the corner goes through world space
            // instead.
            growth.Add(p ? *p : growth.space->InverseTransformPoint(at.TransformPoint(corner)));
        }
    }
    for (int i = 0; i < at.childCount(); ++i) growBy(*at.GetChild(i), growth);
}

}  // namespace

Bounds Widget::CalculateRelativeWidgetBounds(const Transform& root, const Transform* relativeTo, bool includeInactive) {
    const Transform& space = relativeTo ? *relativeTo : root;
    BoundsGrowth growth;
    growth.space = &space;
    growth.includeInactive = includeInactive;
    growBy(root, growth);
    Bounds bounds;
    // With no widget found, the bounds keep their default value.
    if (growth.any) bounds.SetMinMax(growth.lo, growth.hi);
    return bounds;
}

// Subclasses call this from CloneOnto and then copy their own fields. Geometry and the draw call
// record are left out, as they belong to the source widget.
void Widget::CopyWidgetTo(Widget& copy) const {
    copy.setEnabled(enabled());
    copy.width = width;
    copy.height = height;
    copy.pivot = pivot;
    copy.depth = depth;
    copy.material = material;
    copy.color = color;
    copy.autoResizeBoxCollider = autoResizeBoxCollider;
    copy.isArabicFlip = isArabicFlip;
    copy.isflipVert = isflipVert;
}

}  // namespace engine
