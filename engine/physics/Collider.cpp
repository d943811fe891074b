/*
 * Lists each collider from construction to destruction; all() returns that list by reference, not
 * a copy.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <vector>

#include "engine/scene/LiveList.h"

namespace engine {

Collider::Collider() { LiveList<Collider>::Add(this); }

Collider::~Collider() { LiveList<Collider>::Remove(this); }

const std::vector<Collider*>& Collider::all() { return LiveList<Collider>::Items(); }

}  // namespace engine
