#include "engine/canvas/LayoutRebuilder.h"

#include "engine/canvas/Graphic.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {
namespace {

bool live(Component* component) {
    if (component->IsDestroyed()) return false;
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    return behaviour == nullptr || behaviour->isActiveAndEnabled();
}

template <class F>
void inputPass(Transform& at, F&& pass) {
    if (!at.gameObject()->activeInHierarchy()) return;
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

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    inputPass(root, [](LayoutElementSource& e) { e.CalculateLayoutInputHorizontal(); });
    placementPass(root, [](LayoutControllerSource& c) { c.SetLayoutHorizontal(); });
    inputPass(root, [](LayoutElementSource& e) { e.CalculateLayoutInputVertical(); });
    placementPass(root, [](LayoutControllerSource& c) { c.SetLayoutVertical(); });
    for (Graphic* graphic : root.gameObject()->GetComponentsInChildren<Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace engine
