#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateFields.h"

namespace engine {

// A component's reference to a component of its own object tree, as a template gives it: the
// path of an object below the component's own ("content/bg"; "." for the object itself). The
// path survives copying, and the component is looked up on first use and kept. A reference set
// in code replaces the path. T is a component type or GameObject (the object itself).
template <class T>
class TreeRef {
public:
    TreeRef() = default;
    TreeRef(T* object) : ref_(object), resolved_(true) {}

    static TreeRef AtPath(std::string path) {
        TreeRef ref;
        ref.path_ = std::move(path);
        return ref;
    }
    const std::string& path() const { return path_; }

    // Null when nothing is set, the path leads nowhere or the object there has no T.
    T* Get(const Component& owner) const {
        if (!resolved_) {
            resolved_ = true;
            ref_ = Find(owner);
        }
        return ref_.get();
    }
    // A copy for another owner: the path, or the object set in code.
    TreeRef CopyForClone() const { return path_.empty() ? *this : AtPath(path_); }

private:
    T* Find(const Component& owner) const {
        if (path_.empty() || owner.gameObject() == nullptr) return nullptr;
        const Transform* node = path_ == "." ? owner.transform() : owner.transform()->Find(path_);
        if (node == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return node->gameObject();
        } else {
            return node->gameObject()->template GetComponent<T>();
        }
    }

    std::string path_;
    mutable Ref<T> ref_;
    mutable bool resolved_ = false;
};

namespace templatefields {

// A tree reference is the path text.
template <class T>
bool Read(const nlohmann::json& fields, std::string_view key, TreeRef<T>& out) {
    std::string path;
    if (!Read(fields, key, path)) return false;
    out = TreeRef<T>::AtPath(std::move(path));
    return true;
}

}  // namespace templatefields
}  // namespace engine
