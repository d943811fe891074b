#pragma once
#include <optional>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

// A shape that rays can hit. Colliders are not behaviours but can be switched off.
class Collider : public Component {
    ENGINE_COMPONENT_TYPE(Collider)
public:
    Collider();
    ~Collider() override;

    bool enabled = true;
    bool isTrigger = false;

    // The distance along the ray to the first point on the shape, if the ray meets it.
    virtual std::optional<float> Intersect(const Ray& ray) const = 0;

    // Colliders that exist now, in creation order (the raycast filters them).
    static const std::vector<Collider*>& all();
};

}  // namespace engine
