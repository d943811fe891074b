/*
 * Keeps a UI marker above an actor: each LateUpdate raises the actor's position by m_height, and
 * WorldToUI projects it when a move calls for it. Nothing happens until the actor and both cameras
 * are set.
 */
#include "battle/markers/BattleStateItem.h"

#include <cmath>

#include "battle/markers/WorldToUI.h"
#include "engine/scene/GameObject.h"

namespace {

bool moved(const engine::Vector3& a, const engine::Vector3& b) {
    constexpr float e = BattleStateItem::kStill;
    return std::abs(a.x - b.x) > e || std::abs(a.y - b.y) > e || std::abs(a.z - b.z) > e;
}

}  // namespace

void BattleStateItem::LateUpdate() {
    engine::Transform* actor = m_actorTR.get();
    engine::Camera* battle = m_battleCamera.get();
    engine::Camera* ui = m_nguiCamera.get();
    if (actor == nullptr || battle == nullptr || ui == nullptr) return;
    mPos = actor->position();
    mPos.y += m_height;
    const engine::Vector3 cameraPos = battle->transform()->position();
    // mLastPos changes only on placement, so slow actor drift adds up until it passes kStill.
    if (moved(cameraPos, mBtCameraPos) || moved(mPos, mLastPos)) {
        mLastPos = mPos;
        mScreenPos = WorldToUI(*battle, *ui, mPos);
        const engine::Transform* parent = transform()->parent();
        // The parent's z replaces the projected depth, which keeps the marker in its parent's
        // plane.
        mScreenPos.z = parent ? parent->position().z : 0;
        transform()->setPosition(mScreenPos);
    }
    mBtCameraPos = cameraPos;
}

// The actor and cameras are not copied; the copy needs its own.
engine::Component* BattleStateItem::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<BattleStateItem>();
    copy->setEnabled(enabled());
    copy->m_height = m_height;
    return copy;
}
