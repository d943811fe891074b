#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// A shape in the x-y plane for 2D queries. Like the 3D colliders, it is not a behaviour but can
// be switched off.
class Collider2D : public Component {
    ENGINE_COMPONENT_TYPE(Collider2D)
public:
    Collider2D();
    ~Collider2D() override;

    bool enabled = true;
    bool isTrigger = false;
    // The shape's centre in its object's space.
    Vector2 offset;

    // Whether the shape, placed by its object's transform, meets the circle (world x-y plane).
    virtual bool OverlapsCircle(const Vector2& center, float radius) const = 0;

    // 2D colliders that exist now, in creation order (the queries keep it).
    static const std::vector<Collider2D*>& all();

protected:
    void CopyColliderTo(Collider2D& copy) const;
};

// A circle whose radius grows with the larger of its object's x and y scales.
class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT_TYPE(CircleCollider2D)
public:
    float radius = 0.5f;

    bool OverlapsCircle(const Vector2& center, float radius) const override;
    Component* CloneOnto(GameObject& target) const override;
};

// A rectangle turned with its object about z and scaled by its x and y scales.
class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT_TYPE(BoxCollider2D)
public:
    Vector2 size{1, 1};

    bool OverlapsCircle(const Vector2& center, float radius) const override;
    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
