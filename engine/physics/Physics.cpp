/*
 * Answers ray queries by testing the registered colliders one after another, so the cost grows
 * with their number. A shared filter drops colliders that are out of play or off the mask before
 * any intersection is computed. Both query forms run the same loop and differ only in what their
 * visitor keeps: the nearest hit or a sorted list.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

bool queryable(const Collider* collider, int layerMask) {
    const GameObject* object = collider->gameObject();
    if (!collider->enabled || collider->IsDestroyed() || object == nullptr || object->isTemplate()) return false;
    if (collider->isTrigger && !Physics::queriesHitTriggers) return false;
    // Layer 2 gives the bit value 4, which the default mask leaves out, so such objects are
    // skipped unless the caller passes another mask.
    return object->activeInHierarchy() && (layerMask & LayerMask::Of(object->layer())) != 0;
}

// Appends the hits; the caller sorts when it needs order.
template <class Visit>
void eachHit(const Ray& ray, float maxDistance, int layerMask, Visit visit) {
    for (Collider* collider : Collider::all()) {
        if (!queryable(collider, layerMask)) continue;
        const auto distance = collider->Intersect(ray);
        if (distance && *distance <= maxDistance) visit(RaycastHit{collider, ray.GetPoint(*distance), *distance});
    }
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    eachHit(ray, maxDistance, layerMask, [&](const RaycastHit& candidate) {
        // The first candidate is taken whatever hit held before, and a miss leaves hit untouched.
        // The strict comparison keeps the earlier collider on a tie.
        if (!found || candidate.distance < hit.distance) hit = candidate;
        found = true;
    });
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, maxDistance, layerMask, hits);
    return hits;
}

// Insertion keeps equal distances in collider order without the temporary buffer of a stable sort.
void Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& hits) {
    hits.clear();
    eachHit(ray, maxDistance, layerMask, [&](const RaycastHit& hit) {
        // upper_bound lands after equal distances: a new 3 goes into {1, 3, 5} just before the 5.
        auto at = std::upper_bound(hits.begin(), hits.end(), hit.distance,
                                   [](float d, const RaycastHit& h) { return d < h.distance; });
        hits.insert(at, hit);
    });
}

}  // namespace engine
