/*
 * Scatters an object over a flat square around its parent's origin; the old local position, height
 * included, is discarded, and range 0 gives exactly the origin.
 */
#include "effects/components/RandomPosition.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"

void RandomPosition::RestPosition() {
    const float x = engine::Random::Range(-range, range);
    const float z = engine::Random::Range(-range, range);
    transform()->setLocalPosition({x, 0, z});
}

engine::Component* RandomPosition::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<RandomPosition>();
    copy->setEnabled(enabled());
    copy->range = range;
    return copy;
}
