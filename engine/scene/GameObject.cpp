/*
 * Builds, finds, switches and destroys the nodes of the scene tree. Live objects are adopted by
 * the current world, which also registers their components, while template objects belong to their
 * caller and skip both. A transform must be attached before anything else, because transform()
 * reads slot 0 and the hierarchy walks depend on it. Activation and destruction spread from a node
 * to its children over copied lists, since the tree can change under way. Destroyed components
 * stay in the list, skipped by lookups, until PurgeDestroyedComponents erases them.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
World& currentWorld() {
    World* world = World::Current();
    if (world == nullptr) throw std::logic_error("no world exists to hold the object");
    return *world;
}

// One level of an active-state walk: its buffers are the depth's own, reused by later walks.
// Main thread only, like every scene change.
class ActiveWalkLevel {
public:
    // Components are held by shared_ptr, so one that a callback removes from its object survives
    // the walk; children are raw pointers and need an IsAlive test before use.
    struct Buffers {
        std::vector<std::shared_ptr<Component>> components;
        std::vector<Transform*> children;
    };
    // The outermost walk takes depth 0, one nested inside it takes 1. Buffers are allocated only
    // the first time a depth is reached.
    ActiveWalkLevel() : depth_(depth()++) {
        if (levels().size() <= depth_) levels().push_back(std::make_unique<Buffers>());
    }
    // Emptied on the way out (a callback that throws included), so no component is kept alive.
    ~ActiveWalkLevel() {
        buffers().components.clear();
        buffers().children.clear();
        --depth();
    }
    // A copy would lower the depth a second time when destroyed.
    ActiveWalkLevel(const ActiveWalkLevel&) = delete;
    ActiveWalkLevel& operator=(const ActiveWalkLevel&) = delete;
    Buffers& buffers() const { return *levels()[depth_]; }

private:
    static size_t& depth() {
        static size_t current = 0;
        return current;
    }
    static std::vector<std::unique_ptr<Buffers>>& levels() {
        // Held through unique_ptr so that the buffers keep their addresses when a deeper walk
        // grows this vector; outer walks still hold references to theirs.
        static std::vector<std::unique_ptr<Buffers>> all;
        return all;
    }
    size_t depth_;
};
}  // namespace

GameObject::GameObject(Token, std::string name) { setName(std::move(name)); }

GameObject* GameObject::CreateLive(std::string name, bool rect, Transform* parent) {
    // currentWorld() throws when there is no world, which lets Attach use World::Current() without
    // a null test.
    GameObject* object = currentWorld().AdoptObject(std::make_shared<GameObject>(Token{}, std::move(name)));
    object->sceneHandle_ = SceneManager::ActiveHandle();
    if (rect) {
        object->Attach(std::make_shared<RectTransform>());
    } else {
        object->Attach(std::make_shared<Transform>());
    }
    if (parent != nullptr) object->transform()->SetParent(parent, false);
    return object;
}

GameObject* GameObject::Create(std::string name, Transform* parent) { return CreateLive(std::move(name), false, parent); }

GameObject* GameObject::CreateUI(std::string name, Transform* parent) { return CreateLive(std::move(name), true, parent); }

std::shared_ptr<GameObject> GameObject::CreateTemplateObject(std::string name, bool rect, Transform* parent) {
    auto object = std::make_shared<GameObject>(Token{}, std::move(name));
    // Set before Attach, which reads the flag to skip registration and callbacks.
    object->template_ = true;
    if (rect) {
        object->Attach(std::make_shared<RectTransform>());
    } else {
        object->Attach(std::make_shared<Transform>());
    }
    if (parent != nullptr) object->transform()->SetParent(parent, false);
    return object;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* world = World::Current();
    if (world == nullptr || nameOrPath.empty()) return nullptr;
    const size_t slash = nameOrPath.find('/');
    // For "a/b/c" the root name is "a" and "b/c" is searched below it. Without a slash, substr
    // takes the whole name.
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (GameObject* object : world->liveObjects()) {
        if (!object->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (object->name() == nameOrPath) return object;
            continue;
        }
        if (object->transform()->parent() != nullptr || object->name() != rootName) continue;
        Transform* found = object->transform()->Find(nameOrPath.substr(slash + 1));
        // A missing or inactive match does not end the search: another root of the same name may
        // still hold an active one.
        if (found != nullptr && found->gameObject()->activeInHierarchy()) return found->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World* world = World::Current();
    if (world == nullptr) return nullptr;
    for (GameObject* object : world->liveObjects()) {
        if (object->activeInHierarchy() && object->CompareTag(tag)) return object;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    if (World* world = World::Current()) {
        for (GameObject* object : world->liveObjects()) {
            if (object->activeInHierarchy() && object->CompareTag(tag)) found.push_back(object);
        }
    }
    return found;
}

// The cast needs no type test: creation attaches a transform first, and PromoteToRectTransform
// swaps the new one into the same slot.
Transform* GameObject::transform() const { return static_cast<Transform*>(components_.front().get()); }

bool GameObject::activeInHierarchy() const {
    // One inactive node on the way up to the root is enough to make the object inactive.
    for (const Transform* node = transform(); node != nullptr; node = node->parent()) {
        if (!node->gameObject()->activeSelf_) return false;
    }
    return !IsDestroyed();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    // Below an inactive parent the state is false before and after, so only the flag changes and
    // no callback runs.
    if (activeInHierarchy() != wasActive) NotifyActiveInHierarchy(!wasActive);
}

// Tells this object, whose state in the hierarchy just changed, and every descendant that follows
// it (those not inactive themselves).
void GameObject::NotifyActiveInHierarchy(bool active) {
    if (IsDestroyed() || template_) return;
    // Callbacks may add components or children: walk copies, in buffers kept per depth so that
    // switching items on and off while a list scrolls allocates nothing once they have grown.
    const ActiveWalkLevel level;
    ActiveWalkLevel::Buffers& walk = level.buffers();
    walk.components.assign(components_.begin(), components_.end());
    for (const auto& component : walk.components) {
        // Tested again for each component: an earlier callback may have destroyed this one or
        // switched the object back, and the rest must not hear a state that no longer holds.
        if (!component->IsDestroyed() && activeInHierarchy() == active) component->HandleActiveChanged(active);
    }
    walk.children.assign(transform()->children_.begin(), transform()->children_.end());
    for (Transform* child : walk.children) {
        // Skips a child that a callback destroyed or moved elsewhere, and one whose own flag is
        // off, since its state in the hierarchy did not change.
        if (IsAlive(child) && child->parent() == transform() && child->gameObject()->activeSelf_) {
            child->gameObject()->NotifyActiveInHierarchy(active);
        }
    }
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& component : components_) {
        // The name must match exactly: asking for "Renderer" does not return a SpriteRenderer.
        if (!component->IsDestroyed() && component->typeName() == typeName) return component.get();
    }
    return nullptr;
}

std::vector<Component*> GameObject::GetComponents(std::string_view typeName) const {
    std::vector<Component*> found;
    for (const auto& component : components_) {
        if (!component->IsDestroyed() && component->typeName() == typeName) found.push_back(component.get());
    }
    return found;
}

Component* GameObject::GetComponentInChildren(std::string_view typeName, bool includeInactive) const {
    // An inactive object ends the search for its whole subtree unless includeInactive is set.
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy())) return nullptr;
    if (Component* own = GetComponent(typeName)) return own;
    for (int i = 0; i < transform()->childCount(); ++i) {
        if (Component* found = transform()->GetChild(i)->gameObject()->GetComponentInChildren(typeName, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    // Owner and list entry come before registration and the callback, so both can reach the
    // object. When the transform itself is attached, activeInHierarchy() below already needs it in
    // slot 0.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (template_) return;
    World::Current()->RegisterComponent(raw);
    if (activeInHierarchy()) raw->HandleActiveChanged(true);
}

RectTransform* GameObject::PromoteToRectTransform() {
    if (auto* existing = dynamic_cast<RectTransform*>(transform())) return existing;
    auto rect = std::make_shared<RectTransform>();
    rect->gameObject_ = this;
    // Takes over the state while the old transform is still in slot 0 and not yet marked
    // destroyed.
    rect->AdoptPlainTransform(*transform());
    components_.front()->MarkDestroyed();
    // Replacing in place keeps the transform first and the other components in their order.
    std::shared_ptr<Component> old = std::exchange(components_.front(), rect);
    // Callers may still hold the old transform this frame; the world frees it with the rest.
    if (World* world = World::Current()) world->KeepUntilFlush(std::move(old));
    return rect.get();
}

void GameObject::DestroyNow() {
    if (template_) {
        DestroyTemplateTree();
        return;
    }
    // Marked first, so a callback that calls Destroy on this object again has no effect.
    MarkDestroyed();
    transform()->DetachFromParent();
    // Copied because each child detaches itself from this list as it is destroyed. Children go
    // before this object's own components.
    const std::vector<Transform*> children = transform()->children_;
    for (Transform* child : children) child->gameObject()->DestroyNow();
    // The copied shared_ptrs keep the loop valid and the components alive even if a HandleDestroy
    // changes components_.
    const auto components = components_;
    for (const auto& component : components) {
        if (component->IsDestroyed()) continue;
        component->MarkDestroyed();
        // The hook is called directly instead of through the component's DestroyNow, so the world
        // is notified once per object, not once per component.
        component->HandleDestroy();
    }
    World::Current()->NoteDestroyed();
}

// Template objects were never awakened, so they leave without callbacks and without the world.
void GameObject::DestroyTemplateTree() {
    MarkDestroyed();
    transform()->DetachFromParent();
    const std::vector<Transform*> children = transform()->children_;
    for (Transform* child : children) child->gameObject()->DestroyTemplateTree();
    for (const auto& component : components_) component->MarkDestroyed();
}

void GameObject::PurgeDestroyedComponents() {
    // Survivors keep their order, so a live transform stays in slot 0.
    std::erase_if(components_, [](const auto& component) { return component->IsDestroyed(); });
}

int GameObject::sceneHandle() const {
    const GameObject* root = transform()->root()->gameObject();
    // The kept flag counts only on the root, so a child moved under a kept root reports the kept
    // scene at once.
    return root->kept_ ? SceneManager::kKeptSceneHandle : root->sceneHandle_;
}

void GameObject::setSceneHandle(int handle) {
    sceneHandle_ = handle;
    // Descendants store the handle too, so one that later becomes a root still reports this scene.
    for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->setSceneHandle(handle);
}

void DontDestroyOnLoad(GameObject* object) {
    // Whichever object of the tree is passed, the root gets the flag, because sceneHandle() reads
    // it there.
    if (IsAlive(object)) object->transform()->root()->gameObject()->kept_ = true;
}

}  // namespace engine
