/*
 * Collects panels by depth and canvases by sorting order, lowest first, then builds on those
 * sorted lists to renumber a subtree or to find its highest or lowest member. Searches go down
 * through the children or, for the parent variants, up through the ancestors. A null object yields
 * an empty list, which the other calls turn into no change, -1 or null.
 */
#include <algorithm>

#include "core/VQRUtils.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Panel.h"

// Depths and sorting orders are compared, never subtracted: a difference of two far-apart
// orders overflows an int and sorts them the wrong way round.
namespace {

// Stable, so panels of equal depth keep the order in which they were found.
void sortByDepth(std::vector<engine::Panel*>& panels) {
    std::stable_sort(panels.begin(), panels.end(),
                     [](const engine::Panel* a, const engine::Panel* b) { return a->depth() < b->depth(); });
}

std::vector<engine::Canvas*> sortingCanvases(const engine::GameObject& object, bool includeInactive) {
    std::vector<engine::Canvas*> canvases = object.GetComponentsInChildren<engine::Canvas>(includeInactive);
    // Canvases that don't override sorting are dropped first, so they are neither renumbered nor
    // counted in a maximum.
    std::erase_if(canvases, [](const engine::Canvas* c) { return !c->overrideSorting; });
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    return canvases;
}

// Among ties at the top the last found wins, at the bottom the first found.
engine::GameObject* endOf(const std::vector<engine::Panel*>& sorted, bool maxDepth) {
    if (sorted.empty()) return nullptr;
    return (maxDepth ? sorted.back() : sorted.front())->gameObject();
}

}  // namespace

std::vector<engine::Panel*> VQRUtils::GetPanelSorted(const engine::GameObject* object, bool includeInactive) {
    if (object == nullptr) return {};
    std::vector<engine::Panel*> panels = object->GetComponentsInChildren<engine::Panel>(includeInactive);
    sortByDepth(panels);
    return panels;
}

// Starts with the object's own panels and climbs, so for equal depths the nearer panel comes
// first.
std::vector<engine::Panel*> VQRUtils::GetParentPanelSorted(const engine::GameObject* object, bool includeInactive) {
    std::vector<engine::Panel*> panels;
    if (object == nullptr) return panels;
    for (const engine::Transform* at = object->transform(); at != nullptr; at = at->parent()) {
        const engine::GameObject* node = at->gameObject();
        // Skips only this node and keeps climbing, since an ancestor of an inactive object can
        // still be active.
        if (!includeInactive && !node->activeInHierarchy()) continue;
        for (engine::Panel* panel : node->GetComponents<engine::Panel>()) panels.push_back(panel);
    }
    sortByDepth(panels);
    return panels;
}

std::vector<engine::Canvas*> VQRUtils::GetCanvasSorted(const engine::GameObject* object, bool includeInactive) {
    return object == nullptr ? std::vector<engine::Canvas*>{} : sortingCanvases(*object, includeInactive);
}

// Keeps the relative order but closes gaps and separates ties: depths 4, 9, 9 with a start of 20
// become 20, 21, 22. The list is sorted before the first write, so the new depths can't disturb
// the loop.
void VQRUtils::SetTargetMinPanel(const engine::GameObject* object, int depth) {
    int next = depth;
    for (engine::Panel* panel : GetPanelSorted(object, true)) panel->setDepth(next++);
}

void VQRUtils::SetTargetMinCanvas(const engine::GameObject* object, int sortingOrder) {
    int next = sortingOrder;
    for (engine::Canvas* canvas : GetCanvasSorted(object, true)) {
        canvas->overrideSorting = true;
        canvas->setSortingOrder(next++);
    }
}

// Returns -1 when no canvas qualifies, which a caller can't tell from a real order of -1.
int VQRUtils::GetMaxTargetSortOrder(const engine::GameObject* object, bool includeInactive) {
    const std::vector<engine::Canvas*> canvases = GetCanvasSorted(object, includeInactive);
    return canvases.empty() ? -1 : canvases.back()->sortingOrder();
}

int VQRUtils::GetMaxTargetDepth(const engine::GameObject* object, bool includeInactive) {
    const std::vector<engine::Panel*> panels = GetPanelSorted(object, includeInactive);
    return panels.empty() ? -1 : panels.back()->depth();
}

engine::GameObject* VQRUtils::GetPanelDepthMaxMin(const engine::GameObject* object, bool maxDepth, bool includeInactive) {
    return endOf(GetPanelSorted(object, includeInactive), maxDepth);
}

engine::GameObject* VQRUtils::GetParentPanelDepthMaxMin(const engine::GameObject* object, bool maxDepth,
                                                       bool includeInactive) {
    return endOf(GetParentPanelSorted(object, includeInactive), maxDepth);
}
