/*
 * Builds a tree of template objects from JSON and owns it for the life of the template. Decode
 * parses bytes and hands the result to FromJson, which runs TreeBuilder over the nodes and then
 * resolves references on the finished tree. Errors travel as exceptions inside the build and come
 * out as a null result with a reason. The object list is filled parent first, so its front is the
 * root, and root(), FreeData and the destructor rely on that.
 */
#include "engine/templates/GameObjectTemplate.h"

#include <stdexcept>
#include <string_view>

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/templates/NodeReferences.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Carries the reason, with the path of the node, out of the recursive build.
struct BadTemplate : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds one tree depth first. It keeps references to the lookup and to the caller's object list,
// so both must outlive it; objects made before a failure stay in that list and are released with
// it.
class TreeBuilder {
public:
    TreeBuilder(const TemplateAssetLookup& assets, std::vector<std::shared_ptr<GameObject>>& objects)
        : assets_(assets), objects_(objects) {}

    void Build(const Json& node, const std::string& defaultName, Transform* parent, const std::string& path, int depth);

private:
    [[noreturn]] static void Fail(const std::string& path, const std::string& what) {
        throw BadTemplate("object '" + path + "': " + what);
    }
    // Null means the key is absent. An explicit JSON null is present, so it fails the type checks
    // of the helpers instead of giving the fallback. The pointer leads into the parsed document
    // and is valid as long as that is.
    static const Json* Member(const Json& node, const char* key) {
        const auto found = node.find(key);
        return found == node.end() ? nullptr : &*found;
    }
    static std::string Text(const Json& node, const char* key, const std::string& fallback, const std::string& path);
    static bool Flag(const Json& node, const char* key, bool fallback, const std::string& path);
    static const Json* Numbers(const Json& node, const char* key, std::size_t count, const std::string& path);
    static const Json* List(const Json& node, const char* key, const std::string& path);

    void ApplyHeader(const Json& node, GameObject& object, const std::string& path);
    void ApplyRect(const Json& node, GameObject& object, const std::string& path);
    void ApplyPose(const Json& node, GameObject& object, const std::string& path);
    void AddComponents(const Json& node, GameObject& object, const std::string& path);
    void AddComponent(const Json& described, GameObject& object, const std::string& path);

    const TemplateAssetLookup& assets_;
    std::vector<std::shared_ptr<GameObject>>& objects_;
};

std::string TreeBuilder::Text(const Json& node, const char* key, const std::string& fallback, const std::string& path) {
    const Json* value = Member(node, key);
    if (value == nullptr) return fallback;
    if (!value->is_string()) Fail(path, std::string("\"") + key + "\" must be a string");
    return value->get<std::string>();
}

bool TreeBuilder::Flag(const Json& node, const char* key, bool fallback, const std::string& path) {
    const Json* value = Member(node, key);
    if (value == nullptr) return fallback;
    if (!value->is_boolean()) Fail(path, std::string("\"") + key + "\" must be true or false");
    return value->get<bool>();
}

// Returns null only for an absent key; a wrong length or a non-number throws. Callers can
// therefore index up to count without checking: "pivot": [0.5] fails here when two are asked for.
const Json* TreeBuilder::Numbers(const Json& node, const char* key, std::size_t count, const std::string& path) {
    const Json* value = Member(node, key);
    if (value == nullptr) return nullptr;
    bool ok = value->is_array() && value->size() == count;
    // The size was tested first, and ok stops the loop at the first bad element, so no index goes
    // out of range.
    for (std::size_t i = 0; ok && i < count; ++i) ok = (*value)[i].is_number();
    if (!ok) Fail(path, std::string("\"") + key + "\" must be " + std::to_string(count) + " numbers");
    return value;
}

const Json* TreeBuilder::List(const Json& node, const char* key, const std::string& path) {
    const Json* value = Member(node, key);
    if (value != nullptr && !value->is_array()) Fail(path, std::string("\"") + key + "\" must be an array");
    return value;
}

// Makes the object for one node, fills it in and then recurses into its children. The path is the
// parent's, or the template's name for the root, and serves error messages only.
void TreeBuilder::Build(const Json& node, const std::string& defaultName, Transform* parent, const std::string& path,
                        int depth) {
    if (!node.is_object()) Fail(path, "a node must be a JSON object");
    // The root has depth 0, so children may nest up to kMaxDepth levels below it. The test comes
    // before the object is made and bounds the recursion on the call stack.
    if (depth > GameObjectTemplate::kMaxDepth)
        Fail(path, "nested deeper than " + std::to_string(GameObjectTemplate::kMaxDepth) + " levels");
    // Errors about the name itself use the parent's path, since the node's own path is known only
    // after this line.
    const std::string name = Text(node, "name", defaultName, path);
    // A root named "A" with a child "B" gives "A" and then "A/B".
    const std::string here = parent == nullptr ? name : path + "/" + name;
    objects_.push_back(GameObject::CreateTemplateObject(name, Flag(node, "rect", false, here), parent));
    // Refers to the object, not to the list's element, so it stays valid when the recursion below
    // makes the list grow.
    GameObject& object = *objects_.back();
    ApplyHeader(node, object, here);
    ApplyRect(node, object, here);
    ApplyPose(node, object, here);
    // Components are added before the children exist, so a field reader cannot find child objects
    // yet.
    AddComponents(node, object, here);
    if (const Json* children = List(node, "children", here)) {
        for (const Json& child : *children) Build(child, "GameObject", object.transform(), here, depth + 1);
    }
}

void TreeBuilder::ApplyHeader(const Json& node, GameObject& object, const std::string& path) {
    object.SetActive(Flag(node, "active", true, path));
    object.setTag(Text(node, "tag", "Untagged", path));
    if (const Json* layer = Member(node, "layer")) {
        // The range is tested at 64 bits, before the cast to int, so 4294967296 is rejected
        // instead of wrapping to layer 0. A value such as 2.0 is rejected too, because it is
        // stored as a floating-point number.
        if (!layer->is_number_integer() || layer->get<std::int64_t>() < 0 || layer->get<std::int64_t>() > 31)
            Fail(path, "\"layer\" must be a whole number from 0 to 31");
        object.setLayer(static_cast<int>(layer->get<std::int64_t>()));
    }
}

void TreeBuilder::ApplyRect(const Json& node, GameObject& object, const std::string& path) {
    auto* rect = dynamic_cast<RectTransform*>(object.transform());
    const auto vector2 = [](const Json& value) { return Vector2{value[0].get<float>(), value[1].get<float>()}; };
    using Setter = void (RectTransform::*)(const Vector2&);
    // Members are applied in the order of this table, whatever their order in the JSON.
    const std::pair<const char*, Setter> members[] = {{"anchorMin", &RectTransform::setAnchorMin},
                                                      {"anchorMax", &RectTransform::setAnchorMax},
                                                      {"pivot", &RectTransform::setPivot},
                                                      {"sizeDelta", &RectTransform::setSizeDelta}};
    for (const auto& [key, set] : members) {
        const Json* value = Numbers(node, key, 2, path);
        if (value == nullptr) continue;
        // Reported only when such a key is present, so a plain object without these keys passes.
        if (rect == nullptr) Fail(path, std::string("\"") + key + "\" needs \"rect\": true");
        (rect->*set)(vector2(*value));
    }
}

void TreeBuilder::ApplyPose(const Json& node, GameObject& object, const std::string& path) {
    const auto vector3 = [](const Json& value) {
        return Vector3{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    };
    Transform& transform = *object.transform();
    // Each part is optional, and a missing one leaves the transform as it was created.
    if (const Json* position = Numbers(node, "position", 3, path)) transform.setLocalPosition(vector3(*position));
    if (const Json* rotation = Numbers(node, "rotation", 3, path)) transform.setLocalEulerAngles(vector3(*rotation));
    if (const Json* scale = Numbers(node, "scale", 3, path)) transform.setLocalScale(vector3(*scale));
}

void TreeBuilder::AddComponents(const Json& node, GameObject& object, const std::string& path) {
    const Json* components = List(node, "components", path);
    if (components == nullptr) return;
    for (const Json& described : *components) AddComponent(described, object, path);
}

// Checks the whole description before adding anything, then lets the registered reader fill the
// new component.
void TreeBuilder::AddComponent(const Json& described, GameObject& object, const std::string& path) {
    if (!described.is_object()) Fail(path, "a component must be a JSON object");
    const Json* type = Member(described, "type");
    if (type == nullptr || !type->is_string()) Fail(path, "a component needs its \"type\" name");
    const std::string typeName = type->get<std::string>();
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeName);
    if (entry == nullptr) Fail(path, "component type '" + typeName + "' is not registered");
    const Json* fields = Member(described, "fields");
    if (fields != nullptr && !fields->is_object()) Fail(path, "component '" + typeName + "': \"fields\" must be an object");
    Component* component = entry->add(object);
    if (component == nullptr) Fail(path, "component '" + typeName + "' could not be added");
    // A type may be registered without a reader; its fields are then accepted but not read.
    if (!entry->read) return;
    try {
        // The reader runs even without "fields" and gets an empty object then, so it need not
        // handle a missing one.
        entry->read(*component, fields != nullptr ? *fields : Json::object(), assets_);
    } catch (const std::exception& error) {
        // Turns whatever the reader throws into a BadTemplate, adding the object's path and the
        // component's type.
        Fail(path, "component '" + typeName + "': " + error.what());
    }
}

// Calling an empty std::function throws, so a missing lookup is replaced by one that finds
// nothing. Readers can then call it without a test.
TemplateAssetLookup orNothing(const TemplateAssetLookup& assets) {
    if (assets) return assets;
    return [](const std::string&, const AssetType&) { return std::shared_ptr<Asset>(); };
}

}  // namespace

GameObjectTemplate::~GameObjectTemplate() {
    // Runs while the list still holds the root, because the loop below moves the pointers out.
    FreeData();
    // Code that read root() this frame may still hold raw pointers into the tree.
    if (World* world = World::Current()) {
        for (auto& object : objects_) world->KeepUntilFlush(std::move(object));
    }
}

GameObject* GameObjectTemplate::root() const {
    // FreeData leaves the list filled, so an empty list is not the only sign of a missing root;
    // the object must also be alive.
    if (objects_.empty() || !IsAlive(objects_.front().get())) return nullptr;
    return objects_.front().get();
}

void GameObjectTemplate::FreeData() {
    if (!objects_.empty()) Object::Destroy(objects_.front().get());
}

std::shared_ptr<GameObjectTemplate> GameObjectTemplate::Decode(const std::string& name,
                                                               std::span<const std::uint8_t> payload,
                                                               const TemplateAssetLookup& assets, std::string* whyNot) {
    // A view over the payload without a copy. The length comes from the span, so the bytes need no
    // terminating zero.
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    const Json root = Json::parse(text, nullptr, false);
    // Covers bad syntax only. Valid JSON of the wrong shape, such as an array, goes on and fails
    // in Build with the template's name in the message.
    if (root.is_discarded()) {
        if (whyNot) *whyNot = "template payload is not JSON";
        return nullptr;
    }
    return FromJson(name, root, assets, whyNot);
}

std::shared_ptr<GameObjectTemplate> GameObjectTemplate::FromJson(const std::string& name, const Json& root,
                                                                 const TemplateAssetLookup& assets,
                                                                 std::string* whyNot) {
    std::vector<std::shared_ptr<GameObject>> objects;
    // A named local, because the builder keeps only a reference to it.
    const TemplateAssetLookup lookup = orNothing(assets);
    NodeReferences references;
    try {
        TreeBuilder(lookup, objects).Build(root, name, nullptr, name, 0);
        // Runs once every node exists, so that a reference can lead to any part of the tree. The
        // list cannot be empty here: a Build that returns has added at least the root.
        references.Resolve(*objects.front());
    } catch (const BadTemplate& bad) {
        if (whyNot) *whyNot = bad.what();
        return nullptr;
    } catch (const std::invalid_argument& bad) {
        if (whyNot) *whyNot = "template '" + name + "': " + bad.what();
        return nullptr;
    }
    return std::make_shared<GameObjectTemplate>(name, std::move(objects));
}

}  // namespace engine
