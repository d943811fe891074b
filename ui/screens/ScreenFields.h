#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/templates/TreeRef.h"

// The fields a framework screen's template sets. Each screen class lists them once:
//
//   template <class Visit>
//   static void VisitFields(Visit&& visit) {
//       visit("TitleLabel", &UIAlert::TitleLabel);
//       visit("clickCloseWnd", &UIAlert::clickCloseWnd);
//   }
//
// and the template reader and the copy made by Instantiate both walk that list.
namespace screenfields {

template <class V>
V CloneValue(const V& value) {
    return value;
}
template <class T>
engine::TreeRef<T> CloneValue(const engine::TreeRef<T>& ref) {
    return ref.CopyForClone();
}
template <class T>
std::vector<engine::TreeRef<T>> CloneValue(const std::vector<engine::TreeRef<T>>& refs) {
    std::vector<engine::TreeRef<T>> copies;
    for (const auto& ref : refs) copies.push_back(ref.CopyForClone());
    return copies;
}

template <class V>
void ReadValue(const nlohmann::json& fields, const char* key, V& out) {
    engine::templatefields::Read(fields, key, out);
}
// A list of paths.
template <class T>
void ReadValue(const nlohmann::json& fields, const char* key, std::vector<engine::TreeRef<T>>& out) {
    const nlohmann::json* list = engine::templatefields::Find(fields, key);
    if (list == nullptr) return;
    if (!list->is_array()) engine::templatefields::Reject(key, "a list of object paths");
    out.clear();
    for (const nlohmann::json& path : *list) {
        if (!path.is_string()) engine::templatefields::Reject(key, "a list of object paths");
        out.push_back(engine::TreeRef<T>::AtPath(path.get<std::string>()));
    }
}
// [x, y, z].
inline void ReadValue(const nlohmann::json& fields, const char* key, engine::Vector3& out) {
    const nlohmann::json* value = engine::templatefields::Find(fields, key);
    if (value == nullptr) return;
    if (!value->is_array() || value->size() != 3 || !(*value)[0].is_number() || !(*value)[1].is_number() ||
        !(*value)[2].is_number()) {
        engine::templatefields::Reject(key, "three numbers");
    }
    out = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
}

template <class C>
void ReadFields(C& screen, const nlohmann::json& fields) {
    C::VisitFields([&](const char* name, auto member) { ReadValue(fields, name, screen.*member); });
}

// The copy of a screen component onto another object, with its listed fields.
template <class C>
C* Clone(const C& original, engine::GameObject& target) {
    C* copy = target.AddComponent<C>();
    copy->setEnabled(original.enabled());
    C::VisitFields([&](const char*, auto member) { copy->*member = CloneValue(original.*member); });
    return copy;
}

}  // namespace screenfields
