#include "engine/physics/Collider.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<Collider*>& registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}
}  // namespace

Collider::Collider() { registry().push_back(this); }

Collider::~Collider() { std::erase(registry(), this); }

const std::vector<Collider*>& Collider::all() { return registry(); }

}  // namespace engine
