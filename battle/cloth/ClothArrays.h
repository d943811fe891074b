#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"

namespace SimpleCloth {

class ClothCollider;
class ClothParticle;
class ClothSpring;

// Arrays are shared, not copied: the manager hands its collider array to its particles, so all
// of them hold the same one until one of them is given another. A destroyed element reads null.
using ClothColliderArray = std::vector<engine::Ref<ClothCollider>>;
using ClothParticleArray = std::vector<engine::Ref<ClothParticle>>;
using ClothSpringArray = std::vector<std::shared_ptr<ClothSpring>>;

}  // namespace SimpleCloth
