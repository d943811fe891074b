#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box in its object's space: centre and size before the object's scale, rotation and position.
class BoxCollider : public Collider {
    ENGINE_COMPONENT_TYPE(BoxCollider)
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    std::optional<float> Intersect(const Ray& ray) const override;
    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
