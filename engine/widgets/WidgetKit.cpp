/*
 * Creates or copies an object under a parent and passes both kinds through one shared step, so
 * layer and local pose are reset alike.
 */
#include "engine/widgets/WidgetKit.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/Instantiate.h"

namespace engine {
namespace {

GameObject* settle(GameObject& parent, GameObject& child) {
    child.setLayer(parent.layer());
    Transform& pose = *child.transform();
    pose.setLocalPosition(Vector3{0, 0, 0});
    pose.setLocalRotation(Quaternion::identity());
    pose.setLocalScale(Vector3{1, 1, 1});
    // Switched on last, when layer and pose are already set; a copy of an inactive template
    // becomes active here.
    child.SetActive(true);
    return &child;
}

}  // namespace

GameObject* WidgetKit::AddChild(GameObject& parent, const GameObject& original) {
    GameObject* child = Instantiate(original, parent.transform());
    if (child == nullptr) return nullptr;
    child->setName(original.name());
    return settle(parent, *child);
}

GameObject* WidgetKit::AddChild(GameObject& parent) {
    return settle(parent, *GameObject::Create("GameObject", parent.transform()));
}

}  // namespace engine
