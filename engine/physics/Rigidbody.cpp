/*
 * Clones a body by adding a fresh component to the target and copying its three settings over.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component* Rigidbody::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Rigidbody>();
    copy->constraints = constraints;
    copy->isKinematic = isKinematic;
    copy->useGravity = useGravity;
    return copy;
}

}  // namespace engine
