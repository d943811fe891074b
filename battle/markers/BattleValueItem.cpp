/*
 * Places a floating value over its actor when its first tween starts, then leaves the motion to
 * the tweens. InitTweens collects them and hooks OnStartTween to the one with the least delay, so
 * it must run before StartTween or UpdateSpeed, which work on the collected tweens. PreGetY uses
 * the same projection as the placement but does not move the item.
 */
#include "battle/markers/BattleValueItem.h"

#include "battle/markers/WorldToUI.h"
#include "engine/scene/GameObject.h"

void BattleValueItem::InitTweens() {
    m_tweenList.clear();
    for (engine::TweenPosition* tween : gameObject()->GetComponentsInChildren<engine::TweenPosition>(true)) m_tweenList.push_back(tween);
    m_uiTweenAlpha = gameObject()->GetComponent<UITweenAlpha>();
    engine::Tweener* first = nullptr;
    float best = kNoDelay;
    for (const auto& ref : m_tweenList) {
        engine::TweenPosition* tween = ref.get();
        // The strict comparison keeps the earlier tween on a tie: delays of 0.5, 0.2 and 0.2
        // choose the second. The fade below must also be strictly earlier to win.
        if (tween != nullptr && tween->delay < best) {
            best = tween->delay;
            first = tween;
        }
    }
    if (UITweenAlpha* alpha = m_uiTweenAlpha.get(); alpha != nullptr && alpha->delay < best) first = alpha;
    m_minDelayTween = first;
    if (first == nullptr) return;
    // Placing the item again is harmless, so a second InitTweens may hook the tween twice.
    engine::Ref<BattleValueItem> self = this;
    // The listener holds a Ref instead of `this`, so a tween that starts after the item is gone
    // finds null and does nothing.
    first->onStarted.AddListener([self] {
        if (BattleValueItem* item = self.get()) item->OnStartTween();
    });
}

bool BattleValueItem::LocalPoint(float raise, engine::Vector3& out) const {
    const engine::Transform* actor = m_actorTR.get();
    const engine::Camera* battle = m_battleCamera.get();
    const engine::Camera* ui = m_nguiCamera.get();
    if (actor == nullptr || battle == nullptr || ui == nullptr) return false;
    engine::Vector3 world = actor->position();
    world.y += raise;
    const engine::Vector3 onUI = WorldToUI(*battle, *ui, world);
    const engine::Transform* parent = transform()->parent();
    // InverseTransformPoint turns the projected world point into the parent's space; without a
    // parent, world and local space are the same.
    out = parent ? parent->InverseTransformPoint(onUI) : onUI;
    return true;
}

void BattleValueItem::OnStartTween() {
    engine::Vector3 local;
    if (!LocalPoint(m_HP_Height, local)) return;  // a gone actor leaves the item where it is
    mPos = local;
    // With a local y of 50 and an m_height of 20 the item lands at y 70. mPos keeps the point
    // without the offsets.
    transform()->setLocalPosition({local.x + m_offset_x, local.y + m_height, 0});
}

float BattleValueItem::PreGetY(float height, float hp_height) const {
    engine::Vector3 local;
    if (!LocalPoint(hp_height, local)) return transform()->localPosition().y;
    return local.y + height;
}

void BattleValueItem::StartTween() {
    for (auto it = m_tweenList.rbegin(); it != m_tweenList.rend(); ++it) {
        if (engine::TweenPosition* tween = it->get()) {
            // Rewinding first lets an item whose tweens have already run be played again.
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
    if (UITweenAlpha* alpha = m_uiTweenAlpha.get()) {
        alpha->ResetToBeginning();
        alpha->PlayForward();
    }
}

void BattleValueItem::UpdateSpeed(float spd) {
    for (const auto& ref : m_tweenList) {
        if (engine::TweenPosition* tween = ref.get()) tween->timeScale = spd;
    }
    if (UITweenAlpha* alpha = m_uiTweenAlpha.get()) alpha->timeScale = spd;
}

void BattleValueItem::OnDestroy() { m_tweenList.clear(); }

// Tweens, actor and cameras are not copied: the copy must run InitTweens to collect the tweens of
// its own children.
engine::Component* BattleValueItem::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<BattleValueItem>();
    copy->setEnabled(enabled());
    copy->m_height = m_height;
    copy->m_HP_Height = m_HP_Height;
    copy->m_offset_x = m_offset_x;
    return copy;
}
