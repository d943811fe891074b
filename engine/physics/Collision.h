#pragma once
#include <span>

#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
};

// What a collision event tells one side: the other object and the contacts, in world space.
// Valid during the callback only.
struct Collision {
    GameObject* gameObject = nullptr;
    std::span<const ContactPoint> contacts;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

struct Collision2D {
    GameObject* gameObject = nullptr;
};

}  // namespace engine
