#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class ObjectRemap;
class Transform;

// Every component type names itself, so scripts and templates can ask for it by name.
#define ENGINE_COMPONENT_TYPE(Name)                                        \
public:                                                                    \
    static constexpr std::string_view kTypeName = #Name;                   \
    std::string_view typeName() const override { return kTypeName; }       \
                                                                           \
private:

class Component : public Object {
public:
    static constexpr std::string_view kTypeName = "Component";
    virtual std::string_view typeName() const { return kTypeName; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    void setName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Adds a copy of this component, with its field values, to target; Instantiate calls it for
    // each component of the tree it copies. Types that templates carry override it; the rest
    // are not copied (null).
    virtual Component* CloneOnto(GameObject& /*target*/) const { return nullptr; }
    // Called on each copy once the whole tree is copied, before it wakes: a copy that holds
    // references to objects of the tree it was copied from points them at their copies.
    virtual void RemapReferences(const ObjectRemap& /*remap*/) {}

protected:
    void DestroyNow() override;

    // Lifecycle hooks the game object drives; plain components ignore them.
    virtual void HandleAwake() {}
    virtual void HandleActiveChanged(bool /*active*/) {}
    virtual void HandleDestroy() {}

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
