/*
 * Drives an effect's playback from its callers' requests and leaves whatever takes time to
 * LateUpdate. Restart either runs InitState and then PlayParticle at once, or arms mDuringTime so
 * that the frame step makes the same two calls later. PlayEndAnimation, trailDelayCallback and
 * FadeOut arm countdowns in the same way. A clip's playing speed is the product of mSpeed and
 * animationSpeed, and lastSpeed holds the speed that Play goes back to after Pause.
 */
#include "effects/playback/ParticleController.h"

#include <algorithm>
#include <cmath>

#include "effects/playback/LuaParticleEvent.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Application.h"

using engine::Animation;
using engine::AnimationState;

namespace {

// The state is looked up by the name of the animation's default clip. The result is null without
// such a clip or state, so callers check it before use.
AnimationState* defaultState(const Animation& animation) {
    const auto& clip = animation.clip();
    return clip ? animation.GetState(clip->name()) : nullptr;
}

void setActive(const std::vector<engine::Ref<engine::Transform>>& nodes, bool visible) {
    for (const auto& node : nodes) {
        if (node) node->gameObject()->SetActive(visible);
    }
}

}  // namespace

void ParticleController::Restart() {
    if (delayTime > 0) {
        // StepDelayedStart counts this down. Calling Restart again during the wait starts the full
        // delay anew.
        mDuringTime = delayTime;
        return;
    }
    InitState();
    PlayParticle();
}

// Brings the countdowns back to idle before a playback. A trail delay still running is dropped
// without calling its callback, and the nodes it had hidden are shown again.
void ParticleController::InitState() {
    startDelay = false;
    tmpTrailDelay = 0;
    startEndAnim = false;
    tmpEndAnimTime = 0;
    mFadeTimer = -1;
    if (engine::Application::isPlaying() && renderers.empty()) CollectRenderers();
    if (auto* finish = gameObject()->GetComponent<LuaParticleEvent>()) finish->setEnabled(true);
    ShowNeedHide(true);
    // Without a bone the object stays where it is.
    if (bone) PlaceAtBone();
}

// Once per effect: an existing set of blocks is kept.
void ParticleController::CollectRenderers() {
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        renderers.emplace_back(renderer);
    }
    if (!props.empty()) return;
    props.resize(renderers.size());
    // Blocks and renderers are paired by index, which SetMaterialFloat relies on.
    for (std::size_t i = 0; i < renderers.size(); ++i) renderers[i]->GetPropertyBlock(props[i]);
}

void ParticleController::PlayParticle() {
    const bool playing = engine::Application::isPlaying();
    for (const auto& system : particles) {
        if (!system) continue;
        // Clearing first removes particles left from the previous run, so the effect begins empty.
        system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        system->Play();
        if (playing) system->main.simulationSpeed = mSpeed;
    }
    for (const auto& animation : animations) {
        if (!animation) continue;
        if (animation->isPlaying()) animation->Stop();
        if (AnimationState* state = defaultState(*animation)) {
            // Rewinding happens after the Stop above and before Play, so a clip that was halfway
            // through starts from its beginning.
            state->setNormalizedTime(0);
            state->speed = mSpeed * animationSpeed;
        }
        animation->Play();
    }
    for (const auto& tweener : tweeners) {
        if (!tweener) continue;
        tweener->ResetToBeginning();
        tweener->PlayForward();
    }
    PlaySound();
}

// Unlike PlayParticle, this neither clears the particles nor rewinds the clips, so they go on from
// where Pause held them. Tweeners do start over from their beginning.
void ParticleController::Play() {
    mSpeed = lastSpeed;
    const bool playing = engine::Application::isPlaying();
    for (const auto& system : particles) {
        if (!system) continue;
        system->Play();
        if (playing) system->main.simulationSpeed = mSpeed;
    }
    SetDefaultClipSpeeds(animationSpeed * mSpeed);
    for (const auto& tweener : tweeners) {
        if (!tweener) continue;
        tweener->timeScale = mSpeed;
        tweener->ResetToBeginning();
        tweener->PlayForward();
    }
    ResumeSound();
}

void ParticleController::Pause() {
    // Saved before the speed becomes 0, because Play restores mSpeed from it.
    lastSpeed = mSpeed;
    mSpeed = 0;
    for (const auto& system : particles) {
        if (system) system->Pause();
    }
    SetDefaultClipSpeeds(0);
    for (const auto& tweener : tweeners) {
        if (tweener) tweener->timeScale = 0;
    }
    PauseSound();
}

void ParticleController::Stop() {
    for (const auto& system : particles) {
        if (system) system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    for (const auto& animation : animations) {
        if (!animation) continue;
        // Clips are moved close to their end instead of back to the first frame: a 2 s clip stands
        // at 1.98 s.
        if (AnimationState* state = defaultState(*animation)) state->setNormalizedTime(0.99f);
    }
    for (const auto& tweener : tweeners) {
        if (!tweener) continue;
        tweener->setEnabled(false);
        tweener->ResetToBeginning();
    }
    StopSound();
    // Cancels a delayed start that is still waiting; otherwise the frame step would play the
    // effect after it was stopped.
    mDuringTime = -1;
}

void ParticleController::SetDefaultClipSpeeds(float speed) {
    for (const auto& animation : animations) {
        if (!animation) continue;
        if (AnimationState* state = defaultState(*animation)) state->speed = speed;
    }
}

// Passes a new speed to every part of the effect, including the finish timer, so that the
// completion callback keeps pace with what is shown. Changes smaller than kSpeedEpsilon, and calls
// outside play mode, do nothing.
void ParticleController::UpdateSpeed(float value) {
    if (!engine::Application::isPlaying() || std::abs(value - mSpeed) < kSpeedEpsilon) return;
    // Both speeds are needed at the end, where the sound decides from the old and new value
    // whether to pause or resume.
    lastSpeed = mSpeed;
    mSpeed = value;
    for (const auto& system : particles) {
        if (system) system->main.simulationSpeed = mSpeed;
    }
    PutTimescaleOnBlocks();
    if (auto* finish = gameObject()->GetComponent<LuaParticleEvent>()) finish->UpdateSpeed(mSpeed);
    SetDefaultClipSpeeds(animationSpeed * mSpeed);
    for (const auto& tweener : tweeners) {
        if (tweener) tweener->timeScale = mSpeed;
    }
    SetSoundSpeed(lastSpeed, mSpeed);
}

void ParticleController::PutTimescaleOnBlocks() { SetMaterialFloat(kTimescaleProperty, mSpeed); }

void ParticleController::SetMaterialFloat(std::string_view key, float value) {
    // The two lists can differ in length, since CollectRenderers keeps blocks that already exist;
    // only complete pairs are written.
    const std::size_t count = std::min(props.size(), renderers.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Renderer* renderer = renderers[i].get();
        if (renderer == nullptr) continue;
        // The block is read back from the renderer first, so other properties set on it since the
        // last call are not overwritten with old values.
        renderer->GetPropertyBlock(props[i]);
        props[i].SetFloat(key, value);
        renderer->SetPropertyBlock(props[i]);
    }
}

void ParticleController::PlayAnimationReverse() {
    for (const auto& animation : animations) {
        if (!animation) continue;
        AnimationState* state = defaultState(*animation);
        if (state == nullptr) continue;
        // A clip running backwards has to begin near its end, as at time 0 there would be nothing
        // left to play.
        state->setNormalizedTime(0.99f);
        state->speed = -(mSpeed * animationSpeed);
        animation->Play();
    }
}

void ParticleController::AdaptAnimationSpeed(float needTime) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(needTime > 0)) return;
    float longest = 0;
    for (const auto& animation : animations) {
        if (!animation) continue;
        if (const auto& clip = animation->clip()) longest = std::max(longest, clip->length());
    }
    // The longest clip is made to fit needTime: 3 s of clip in 2 s gives 1.5, and with mSpeed 2
    // the clips run at 3.
    animationSpeed = longest / needTime;
    SetDefaultClipSpeeds(animationSpeed * mSpeed);
}

// Hides the needHide nodes until StepTrailDelay shows them again and calls back. A trailDelay of 0
// still waits for the next frame step, and a second call replaces the earlier callback and
// restarts the wait.
void ParticleController::trailDelayCallback(Delegate complete) {
    startDelay = true;
    tmpTrailDelay = trailDelay;
    ShowNeedHide(false);
    mComplete = std::move(complete);
}

void ParticleController::ShowNeedHide(bool visible) { setActive(needHide, visible); }

void ParticleController::PlayEndAnimation(EndAnimDelegate complete) {
    // With no end clip there is nothing to wait for, so the callback runs before this method
    // returns. An empty callback is allowed.
    if (!endAnimation) {
        if (complete) complete();
        return;
    }
    startEndAnim = true;
    tmpEndAnimTime = endAnimation->length();
    endAnimComplete = std::move(complete);
    auto* animation = gameObject()->GetComponent<Animation>();
    if (animation == nullptr) animation = gameObject()->AddComponent<Animation>();
    // The clip is added once under a fixed name, and later calls find it there.
    if (!animation->GetClip(kEndAnimationName)) animation->AddClip(endAnimation, kEndAnimationName);
    animation->Play(kEndAnimationName);
}

float ParticleController::getEndAnimationLength() const { return endAnimation ? endAnimation->length() : -1; }

// mFadeOut keeps the whole length while StepFade runs mFadeTimer down: half a second into a 2 s
// fade at speed 1 they hold 2 and 1.5.
void ParticleController::FadeOut(float time) {
    mFadeOut = time;
    mFadeTimer = time;
}

engine::Transform* ParticleController::GetTransform(std::string_view nodeName) { return transform()->Find(nodeName); }

void ParticleController::SetQuality(std::string_view quality) {
    // The levels are cumulative: "high" switches on the low and high nodes and leaves full off,
    // while an unknown name switches all three groups off.
    const bool isFull = quality == "full";
    const bool isHigh = isFull || quality == "high";
    const bool isLow = isHigh || quality == "low";
    setActive(low, isLow);
    setActive(high, isHigh);
    setActive(full, isFull);
    // The lists are rebuilt from the object's whole subtree, replacing whatever they held before,
    // so later playback calls act on the systems and animations found here.
    particles.clear();
    for (auto* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) particles.emplace_back(system);
    animations.clear();
    for (auto* animation : gameObject()->GetComponentsInChildren<Animation>(true)) animations.emplace_back(animation);
    // tLow stands for all three lookups: once it is found none is repeated, and while it is
    // missing each call searches again.
    if (!tLow) {
        tFull = transform()->Find("full");
        tHigh = transform()->Find("high");
        tLow = transform()->Find("low");
    }
    if (tFull) tFull->gameObject()->SetActive(isFull);
    if (tHigh) tHigh->gameObject()->SetActive(isHigh);
    if (tLow) tLow->gameObject()->SetActive(isLow);
}

bool ParticleController::IsHideInAction(std::string_view clipName) {
    // An empty pattern matches no clip, so the effect is not hidden.
    return !hideInAction.empty() && hidePattern_.Matches(hideInAction, clipName);
}

void ParticleController::ClearTrails() {
    for (auto* trail : gameObject()->GetComponentsInChildren<engine::TrailRenderer>()) trail->Clear();
}

void ParticleController::ResetRoundParticlePosition() {
    if (!roundParticle || !startBone || !endBone) return;
    roundParticle->setLocalPosition(startBone->localPosition());
    // Puts the direction back to start towards end, whichever way StepRoundParticle had last
    // turned it.
    curStartBone = startBone;
    curEndBone = endBone;
}

void ParticleController::OnDestroy() {
    endAnimComplete = nullptr;
    mComplete = nullptr;
}
