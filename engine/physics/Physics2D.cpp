/*
 * Answers circle queries by walking the 2D colliders in list order, filtering on state, trigger
 * setting and layer before the shape test. The single form stops at its first match, which need
 * not be the one nearest the centre.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

bool queryable(const Collider2D* collider, int layerMask) {
    const GameObject* object = collider->gameObject();
    if (!collider->enabled || collider->IsDestroyed() || object == nullptr || object->isTemplate()) return false;
    // This switch is separate from the 3D one, so hiding triggers from rays leaves circle queries
    // unchanged.
    if (collider->isTrigger && !Physics2D::queriesHitTriggers) return false;
    return object->activeInHierarchy() && (layerMask & LayerMask::Of(object->layer())) != 0;
}

}  // namespace

Collider2D* Physics2D::OverlapCircle(const Vector2& point, float radius, int layerMask) {
    for (Collider2D* collider : Collider2D::all()) {
        if (queryable(collider, layerMask) && collider->OverlapsCircle(point, radius)) return collider;
    }
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& point, float radius, int layerMask) {
    std::vector<Collider2D*> found;
    for (Collider2D* collider : Collider2D::all()) {
        if (queryable(collider, layerMask) && collider->OverlapsCircle(point, radius)) found.push_back(collider);
    }
    return found;
}

}  // namespace engine
