/*
 * Recomputes the layout of a subtree of rectangles, either at once or through a queue of subtree
 * roots. Marking a rectangle climbs the unbroken chain of layout controllers above it and queues
 * the topmost; draining the queue runs the immediate rebuild on each root that still exists. A
 * rebuild measures and then places, one axis at a time, and ends by dirtying the meshes beneath
 * the root. The queues are shared statics without locking, so calls must come from one thread.
 */
#include "engine/canvas/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/Graphic.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RectTransform.h"

namespace engine {
namespace {

// A component that is not a Behaviour has no enabled state, so it counts as live until it is
// destroyed.
bool live(Component* component) {
    if (component->IsDestroyed()) return false;
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    return behaviour == nullptr || behaviour->isActiveAndEnabled();
}

template <class F>
void inputPass(Transform& at, F&& pass) {
    if (!at.gameObject()->activeInHierarchy()) return;
    // Children go first, so a parent's element can add up sizes its children have already
    // computed.
    for (int i = 0; i < at.childCount(); ++i) inputPass(*at.GetChild(i), pass);
    for (const auto& component : at.gameObject()->components()) {
        if (auto* element = dynamic_cast<LayoutElementSource*>(component.get()); element && live(component.get())) pass(*element);
    }
}

template <class F>
void placementPass(Transform& at, F&& pass) {
    if (!at.gameObject()->activeInHierarchy()) return;
    for (const auto& component : at.gameObject()->components()) {
        if (auto* controller = dynamic_cast<LayoutControllerSource*>(component.get()); controller && live(component.get())) pass(*controller);
    }
    for (int i = 0; i < at.childCount(); ++i) placementPass(*at.GetChild(i), pass);
}

bool controlsLayout(const Transform& at) {
    for (const auto& component : at.gameObject()->components()) {
        if (dynamic_cast<LayoutControllerSource*>(component.get()) != nullptr && live(component.get())) return true;
    }
    return false;
}

// Two lists swapped at each rebuild: a rebuild that queues again waits for the next update.
std::vector<Ref<RectTransform>>& pending() {
    static std::vector<Ref<RectTransform>> roots;
    return roots;
}

std::vector<Ref<RectTransform>>& rebuilding() {
    static std::vector<Ref<RectTransform>> roots;
    return roots;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    // The climb stops at the first parent without a live controller: for a label in a row in a
    // column, both controlling, under a plain panel, the column is queued.
    for (Transform* up = rect.parent(); up != nullptr && controlsLayout(*up); up = up->parent()) {
        if (auto* r = dynamic_cast<RectTransform*>(up)) root = r;
    }
    auto& queue = pending();
    const Ref<RectTransform> entry(root);
    if (std::find(queue.begin(), queue.end(), entry) == queue.end()) queue.push_back(entry);
}

void LayoutRebuilder::RebuildPending() {
    auto& now = rebuilding();
    now.clear();
    // Roots marked during the loop land in the other list, so the iteration over this one stays
    // valid.
    now.swap(pending());
    for (const Ref<RectTransform>& root : now) {
        if (RectTransform* rect = root.get()) ForceRebuildLayoutImmediate(*rect);
    }
    now.clear();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    inputPass(root, [](LayoutElementSource& e) { e.CalculateLayoutInputHorizontal(); });
    placementPass(root, [](LayoutControllerSource& c) { c.SetLayoutHorizontal(); });
    // Widths are already placed here, so an element can derive its height from its new width, as
    // wrapped text must.
    inputPass(root, [](LayoutElementSource& e) { e.CalculateLayoutInputVertical(); });
    placementPass(root, [](LayoutControllerSource& c) { c.SetLayoutVertical(); });
    for (Graphic* graphic : root.gameObject()->GetComponentsInChildren<Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace engine
