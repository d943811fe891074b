#include "engine/templates/Instantiate.h"

#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

// The rect members first: a rect transform's local position depends on its anchors and pivot.
void copyRect(const RectTransform& from, RectTransform& to) {
    to.setAnchorMin(from.anchorMin());
    to.setAnchorMax(from.anchorMax());
    to.setPivot(from.pivot());
    to.setSizeDelta(from.sizeDelta());
    to.setLocalPosition({0, 0, from.localPosition().z});
    to.setAnchoredPosition(from.anchoredPosition());
}

void copyPose(const Transform& from, Transform& to) {
    const auto* rectFrom = dynamic_cast<const RectTransform*>(&from);
    auto* rectTo = dynamic_cast<RectTransform*>(&to);
    if (rectFrom != nullptr && rectTo != nullptr) {
        copyRect(*rectFrom, *rectTo);
    } else {
        to.setLocalPosition(from.localPosition());
    }
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
}

// The copy being built: every original object mapped to its copy, and the copied components.
struct TreeCopy {
    ObjectRemap remap;
    std::vector<Component*> components;
};

// Builds the copy of original under parent; the caller has made sure nothing in it is active
// in the hierarchy yet, so no component wakes before the copy is complete.
GameObject* copyTree(const GameObject& original, Transform* parent, TreeCopy& tree) {
    const bool rect = dynamic_cast<const RectTransform*>(original.transform()) != nullptr;
    GameObject* copy = rect ? GameObject::CreateUI(original.name(), parent) : GameObject::Create(original.name(), parent);
    if (parent == nullptr) copy->SetActive(false);
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    copyPose(*original.transform(), *copy->transform());
    tree.remap.Add(&original, copy);
    tree.remap.Add(original.transform(), copy->transform());
    const auto& components = original.components();
    for (std::size_t i = 1; i < components.size(); ++i) {
        if (components[i]->IsDestroyed()) continue;
        if (Component* cloned = components[i]->CloneOnto(*copy)) {
            tree.remap.Add(components[i].get(), cloned);
            tree.components.push_back(cloned);
        }
    }
    Transform* from = original.transform();
    for (int i = 0; i < from->childCount(); ++i) {
        const GameObject& child = *from->GetChild(i)->gameObject();
        if (!child.IsDestroyed()) copyTree(child, copy->transform(), tree)->SetActive(child.activeSelf());
    }
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    if (original.IsDestroyed()) {
        Debug::LogError("Instantiate: the original object is destroyed");
        return nullptr;
    }
    if (parent != nullptr && (!IsAlive(parent) || parent->gameObject()->isTemplate())) {
        Debug::LogError("Instantiate: the parent must be a live scene object");
        return nullptr;
    }
    // Built as an inactive root, then placed and switched on, so the copy wakes all at once.
    TreeCopy tree;
    GameObject* copy = copyTree(original, nullptr, tree);
    for (Component* component : tree.components) component->RemapReferences(tree.remap);
    if (parent != nullptr) copy->transform()->SetParent(parent, false);
    copy->SetActive(original.activeSelf());
    return copy;
}

}  // namespace engine
