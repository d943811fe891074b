#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class RectTransform;
class Transform;
class World;

// A node of the scene: a name, a tag, a layer, an active flag and its components, the first of
// which is always its transform.
class GameObject : public Object {
public:
    // Creates an object in the current world, under `parent` when given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a rect transform in place of the plain one, for UI objects.
    static GameObject* CreateUI(std::string name = "GameObject", Transform* parent = nullptr);
    // An object of a template's tree: owned by the caller (the template asset), not by the
    // world, so it needs no world. It never receives lifecycle callbacks, is never found by the
    // scene's lookups and only takes template objects as parent or children.
    static std::shared_ptr<GameObject> CreateTemplateObject(std::string name, bool rect, Transform* parent = nullptr);

    // First active object with this name; "a/b/c" looks below the root object named "a".
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    Transform* transform() const;
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    bool keptAcrossScenes() const { return kept_; }
    bool isTemplate() const { return template_; }
    // The scene the object's root belongs to (SceneManager's handle); objects kept across scenes
    // belong to the kept scene.
    int sceneHandle() const;
    // Moves the object and its descendants into a scene; the scene manager's to call.
    void setSceneHandle(int handle);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    std::vector<Component*> GetComponents(std::string_view typeName) const;

    // Self first, then the descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    Component* GetComponentInChildren(std::string_view typeName, bool includeInactive = false) const;
    // Self first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Internal to the engine: construction goes through Create.
    struct Token {};
    GameObject(Token, std::string name);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject* object);

    // An object of the current world, in the scene new objects join.
    static GameObject* CreateLive(std::string name, bool rect, Transform* parent);
    void DestroyNow() override;
    void Attach(std::shared_ptr<Component> component);
    RectTransform* PromoteToRectTransform();
    void NotifyActiveInHierarchy(bool active);
    void DestroyTemplateTree();
    void PurgeDestroyedComponents();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::vector<std::shared_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool kept_ = false;
    bool template_ = false;
    int sceneHandle_ = 0;
};

// Keeps the object's whole tree alive when the world clears its scene.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

#include "engine/scene/GameObject.inl"
