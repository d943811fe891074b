/*
 * Measures how long an effect runs and reports its end through a callback. Start fills mTotalTime
 * only while it is 0, and Update adds scaled frame time to mTimer until that total is reached.
 * didComplete then keeps Update idle until Reset or SetComplete clears it; OnDisable leaves it
 * set.
 */
#include "effects/playback/LuaParticleEvent.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Time.h"

namespace {

// Children before later siblings; the node's own systems are not visited.
void stretchBelow(const engine::Transform& node, float& total) {
    // Each duration taken is stretched: a system of 1.5 s gives 2 * 1.5 + 3.6 = 6.6 s.
    for (int i = 0; i < node.childCount(); ++i) {
        const engine::Transform* child = node.GetChild(i);
        for (const auto* system : child->gameObject()->GetComponents<engine::ParticleSystem>()) {
            const float duration = system->main.duration;
            if (duration > total) total = LuaParticleEvent::kDurationFactor * duration + LuaParticleEvent::kDurationMargin;
        }
        stretchBelow(*child, total);
    }
}

}  // namespace

void LuaParticleEvent::Reset() {
    didComplete = false;
    mPause = false;
    mTimer = 0;
}

void LuaParticleEvent::Execute() {
    if (mComplete) mComplete(gameObject());
}

void LuaParticleEvent::SetComplete(GameObjectDelegate complete) {
    mComplete = std::move(complete);
    didComplete = false;
}

float LuaParticleEvent::WorkOutTotalTime() const {
    // The UI case takes one system's duration unstretched and ignores clips.
    if (isUseUI) {
        const auto* system = gameObject()->GetComponent<engine::ParticleSystem>();
        if (system == nullptr) system = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
        return system ? system->main.duration : 0;
    }
    float total = 0;
    stretchBelow(*transform(), total);
    // Clip lengths compete unstretched: against a total of 6.6, a 4 s clip changes nothing and an
    // 8 s clip raises it to 8.
    for (const auto* animation : gameObject()->GetComponentsInChildren<engine::Animation>()) {
        if (!animation->enabled()) continue;
        for (const auto& state : animation->states()) total = std::max(total, state->length());
    }
    return total;
}

void LuaParticleEvent::Start() {
    if (mTotalTime == 0) mTotalTime = WorkOutTotalTime();
}

void LuaParticleEvent::Update() {
    if (didComplete || mPause) return;
    mTimer += (UnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime()) * mSpeed;
    if (mTimer < mTotalTime) return;
    // The state is settled before the call, so a Reset or SetComplete made inside the callback
    // stands.
    mTimer = 0;
    didComplete = true;
    // A copy: the callback may set another one or destroy the effect.
    if (GameObjectDelegate complete = mComplete) complete(gameObject());
}

void LuaParticleEvent::OnDisable() {
    mComplete = nullptr;
    mPause = false;
    mTimer = 0;
}

// Only settings are copied; the copy gets no callback, pause or count.
engine::Component* LuaParticleEvent::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<LuaParticleEvent>();
    copy->setEnabled(enabled());
    copy->isUseUI = isUseUI;
    copy->UnscaledTime = UnscaledTime;
    copy->mTotalTime = mTotalTime;
    copy->mSpeed = mSpeed;
    return copy;
}
