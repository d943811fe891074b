/*
 * Keeps the object references found while a template's fields are read and hands them out once the
 * tree stands. Constructing a NodeReferences makes it the thread's current collector. ReadNode and
 * ReadNodes then queue a path and a callback in it, and Resolve looks up each path from the root
 * and runs the callback. What a callback captures by reference, such as the target field, must
 * therefore still exist when Resolve runs.
 */
#include "engine/templates/NodeReferences.h"

#include "engine/templates/TemplateFields.h"

namespace engine {
namespace {

// Templates may be decoded on a loader's thread: each thread has its own build in progress.
thread_local NodeReferences* current = nullptr;

}  // namespace

// Remembers the collector that was current before, so nested builds form a stack through outer_.
// Collectors on a thread must be destroyed in reverse order of construction, or current would
// point at the wrong one.
NodeReferences::NodeReferences() : outer_(current) { current = this; }

NodeReferences::~NodeReferences() { current = outer_; }

NodeReferences* NodeReferences::Current() { return current; }

void NodeReferences::Add(std::string key, std::string path, Assign assign) {
    pending_.push_back({std::move(key), std::move(path), std::move(assign)});
}

// Runs the callbacks in the order the references were added. A bad path throws at once, so the
// references before it have already been assigned.
void NodeReferences::Resolve(GameObject& root) {
    for (const Pending& reference : pending_) {
        // The empty path means the root itself and is answered without a search.
        if (reference.path.empty()) {
            reference.assign(&root);
            continue;
        }
        Transform* node = root.transform()->Find(reference.path);
        if (node == nullptr)
            throw std::invalid_argument("field '" + reference.key + "': no object at '" + reference.path +
                                        "' below the root");
        reference.assign(node->gameObject());
    }
    pending_.clear();
}

namespace templatefields {
namespace {

// Null stands for no object; otherwise the path of the referenced node.
bool nodePath(const nlohmann::json& value, std::string_view key, std::string& path) {
    if (value.is_null()) return false;
    if (!value.is_object() || !value.contains("node") || !value["node"].is_string())
        Reject(key, "a reference {\"node\": \"path/below/the/root\"} to an object of the template");
    path = value["node"].get<std::string>();
    return true;
}

NodeReferences& collector(std::string_view key) {
    NodeReferences* references = NodeReferences::Current();
    if (references == nullptr) Reject(key, "read outside a template (object references need one)");
    return *references;
}

}  // namespace

bool ReadNode(const nlohmann::json& fields, std::string_view key, NodeReferences::Assign assign) {
    const nlohmann::json* value = Find(fields, key);
    if (value == nullptr) return false;
    // Fetched before the value is examined, so even a null reference is rejected outside a build.
    NodeReferences& references = collector(key);
    std::string path;
    if (nodePath(*value, key, path)) {
        references.Add(std::string(key), std::move(path), std::move(assign));
    } else {
        // Null needs no tree, so it is assigned immediately instead of being queued.
        assign(nullptr);
    }
    return true;
}

// Null entries get no callback, so the caller's storage must already hold empty values for them.
// The other callbacks wait for Resolve, which leaves the caller time to size that storage from
// count after this returns.
bool ReadNodes(const nlohmann::json& fields, std::string_view key,
               std::function<void(std::size_t index, GameObject* node)> assign, std::size_t& count) {
    const nlohmann::json* value = Find(fields, key);
    if (value == nullptr) return false;
    if (!value->is_array()) Reject(key, "a list of object references {\"node\": path}");
    NodeReferences& references = collector(key);
    count = value->size();
    for (std::size_t i = 0; i < count; ++i) {
        std::string path;
        if (nodePath((*value)[i], key, path))
            references.Add(std::string(key), std::move(path), [assign, i](GameObject* node) { assign(i, node); });
    }
    return true;
}

}  // namespace templatefields
}  // namespace engine
