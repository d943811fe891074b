#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Freeze flags of a rigid body, combined as bits.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

// A body the physics moves. The stand-in simulates no motion; it keeps what the framework sets.
class Rigidbody : public Component {
    ENGINE_COMPONENT_TYPE(Rigidbody)
public:
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool isKinematic = false;
    bool useGravity = true;

    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
