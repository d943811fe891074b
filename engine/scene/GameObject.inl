#pragma once
#include "engine/scene/Transform.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    if constexpr (std::is_same_v<T, RectTransform>) {
        return PromoteToRectTransform();
    } else {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy())) return;
    for (T* component : GetComponents<T>()) {
        out.push_back(component);
        if (firstOnly) return;
    }
    for (int i = 0; i < transform()->childCount(); ++i) {
        transform()->GetChild(i)->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* node = transform(); node != nullptr; node = node->parent()) {
        if (auto* found = node->gameObject()->template GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
