#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

// The references a template's fields make to objects of its own tree: {"node": "a/b"}, a path of
// child names below the template's root ("" for the root itself), or null. Fields are read while
// the tree is still being built, so each reference is kept and resolved once the whole tree
// stands. Instantiate then points the copies' references at the copied objects.
class NodeReferences {
public:
    using Assign = std::function<void(GameObject* node)>;

    // Collects the references of one template build; builds nest (a template decoded while
    // another is built), each collecting its own.
    NodeReferences();
    ~NodeReferences();
    NodeReferences(const NodeReferences&) = delete;
    NodeReferences& operator=(const NodeReferences&) = delete;

    // The collector of the build in progress, or null outside a build.
    static NodeReferences* Current();
    void Add(std::string key, std::string path, Assign assign);
    // Hands each reference its object; throws std::invalid_argument naming the field for a path
    // that names no object below root, or an object without the component the field wants.
    void Resolve(GameObject& root);

private:
    struct Pending {
        std::string key;
        std::string path;
        Assign assign;
    };
    std::vector<Pending> pending_;
    NodeReferences* outer_;
};

namespace templatefields {

// Reads one node reference (JSON null gives a null object). Throws std::invalid_argument for a
// value of another shape, or when no template is being built.
bool ReadNode(const nlohmann::json& fields, std::string_view key, NodeReferences::Assign assign);
// Reads a list of node references; assign is called once per entry, with its index.
bool ReadNodes(const nlohmann::json& fields, std::string_view key,
               std::function<void(std::size_t index, GameObject* node)> assign, std::size_t& count);

// The object itself, its transform, or its component of type T; throws for a node without one.
template <class T>
T* NodeAs(GameObject* node, std::string_view key) {
    if (node == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return node;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return node->transform();
    } else {
        T* found = node->GetComponent<T>();
        if (found == nullptr)
            throw std::invalid_argument("field '" + std::string(key) + "': object '" + node->name() + "' has no " +
                                        std::string(T::kTypeName));
        return found;
    }
}

template <class T>
bool ReadNode(const nlohmann::json& fields, std::string_view key, Ref<T>& out) {
    return ReadNode(fields, key, [&out, key = std::string(key)](GameObject* node) { out = NodeAs<T>(node, key); });
}

// The list's earlier entries are replaced.
template <class T>
bool ReadNodes(const nlohmann::json& fields, std::string_view key, std::vector<Ref<T>>& out) {
    std::size_t count = 0;
    const bool found = ReadNodes(
        fields, key,
        [&out, key = std::string(key)](std::size_t index, GameObject* node) { out[index] = NodeAs<T>(node, key); },
        count);
    if (found) out.assign(count, Ref<T>());
    return found;
}

}  // namespace templatefields
}  // namespace engine
