/*
 * Plays a model's animation clips together with the effects paired to them. Restart and
 * RestartCrossFade start the clip, look up its pair and pass it to PlayClipPair, which keeps the
 * current and the previous pair. Update then advances the current pair, notices when the clip's
 * state is no longer enabled, calls onAnimEnd and lets StepFadeQueue start the next queued clip.
 * The speed in m_speed is shared by clip, animator and pairs. Bone lookups, cloning and reference
 * remapping complete the class.
 */
#include "effects/model/AnimParticleController.h"

#include <algorithm>

#include "effects/model/AnimationInit.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Time.h"
#include "engine/services/Application.h"

AnimParticleController::AnimParticleController()
    : bones(kBoneSlots), artifacts(kArtifactSlots), mFadeList(kFadeSlots) {}

void AnimParticleController::PlayAnim(const std::string& clipName) {
    if (!anime) return;
    // Set before the clip is known to exist. With an unknown name, state becomes null and the next
    // Update treats the clip as ended, so onAnimEnd still fires and the queue moves on.
    animPlayState = PlayState::PLAYING;
    if (anime->isPlaying()) anime->Stop();
    if (!TakeState(clipName)) return;
    anime->Play(clipName);
    state->speed = m_speed;
}

void AnimParticleController::CrossFade(const std::string& clipName, float FadeLength) {
    if (!anime) return;
    animPlayState = PlayState::PLAYING;
    if (!TakeState(clipName)) return;
    anime->CrossFade(clipName, FadeLength);
    state->speed = m_speed;
}

// The clip's state becomes the current one; the current pair's own clip starts again from 0.
bool AnimParticleController::TakeState(const std::string& clipName) {
    state = anime->FindState(clipName);
    // PlayClipPair runs later, so mClipPair is still the pair of the previous clip here. The
    // rewind thus applies to replaying the same clip, which matters for CrossFade, as it does not
    // stop the animation first.
    if (state && mClipPair && mClipPair->clip == clipName) state->setNormalizedTime(0);
    return state != nullptr;
}

void AnimParticleController::Restart(const std::string& clipName, bool interuptParticle) {
    PlayAnim(clipName);
    if (auto pair = GetClipParticle(clipName)) PlayClipPair(pair, interuptParticle);
}

void AnimParticleController::RestartCrossFade(const std::string& clipName, float FadeLength, bool interuptParticle) {
    CrossFade(clipName, FadeLength);
    if (auto pair = GetClipParticle(clipName)) PlayClipPair(pair, interuptParticle);
}

// The pair before the current one is stopped, so a clip's effects outlive one clip change made
// without interruption and stop at the next.
void AnimParticleController::PlayClipPair(const std::shared_ptr<ClipParticlePair>& cpp, bool interupt) {
    if (!cpp) return;
    // Both stops come before WaitToPlay because cpp may itself be the current or the old pair;
    // stopping it afterwards would cancel the start just made.
    if (interupt && mClipPair) mClipPair->Stop();
    if (mOldClipPair) mOldClipPair->Stop();
    mOldClipPair = mClipPair;
    mClipPair = cpp;
    cpp->SetParams(this);
    cpp->WaitToPlay();
    cpp->UpdateSpeed(m_speed, true);
}

void AnimParticleController::CrossFadeQueued(const std::string& clipName) {
    if (!anime || !anime->GetClip(clipName)) return;
    // Slots already played keep their names until the queue runs out, so the first empty slot lies
    // behind them and order is preserved.
    const auto empty = std::find_if(mFadeList.begin(), mFadeList.end(), [](const auto& name) { return name.empty(); });
    if (empty != mFadeList.end()) {
        *empty = clipName;
        return;
    }
    const std::size_t used = mFadeList.size();
    // Five full slots become ten and the new name goes into index 5; the max covers an empty list,
    // where doubling would give 0.
    mFadeList.resize(std::max<std::size_t>(used * 2, 1));
    mFadeList[used] = clipName;
}

void AnimParticleController::PlayArtifactAnim(const std::string& clipName) {
    for (const auto& artifact : artifacts) {
        if (!artifact) continue;
        if (!engine::Application::isPlaying() && artifact->anime) InitInEdit(*artifact->anime);
        // The artifact is a controller of the same type, so it plays the clip with its own pair,
        // always interrupting the one before.
        artifact->Restart(clipName, true);
    }
}

void AnimParticleController::UpdateSpeed(float spd) {
    m_speed = spd;
    if (state) state->speed = spd;
    if (anime) {
        if (auto* animator = anime->gameObject()->GetComponent<engine::Animator>()) animator->speed = spd;
    }
    if (mClipPair) mClipPair->UpdateSpeed(spd, false);
    if (mOldClipPair) mOldClipPair->UpdateSpeed(spd, false);
}

void AnimParticleController::Stop() {
    if (anime) anime->Stop();
}

namespace {

engine::Transform* presentNamed(const std::vector<engine::Ref<engine::Transform>>& bones, std::string_view name) {
    for (const auto& bone : bones) {
        if (bone && bone->name() == name) return bone.get();
    }
    return nullptr;
}

}  // namespace

engine::Transform* AnimParticleController::GetBoneTransform(int bone) const {
    if (!IsBone(bone)) return nullptr;
    return presentNamed(bones, BoneNodeName(static_cast<Bone>(bone)));
}

engine::Transform* AnimParticleController::GetBoneTransform(Bone bone) const {
    if (!IsBone(static_cast<int>(bone))) return nullptr;
    return presentNamed(bones, BoneName(bone));
}

engine::Transform* AnimParticleController::GetBoneTransform(std::string_view name) const {
    return presentNamed(bones, name);
}

engine::Transform* AnimParticleController::GetArtifactBoneTransform(std::string_view name) const {
    for (const auto& artifact : artifacts) {
        if (!artifact) continue;
        // Searches one level deep: artifacts held by an artifact are not visited.
        if (engine::Transform* found = presentNamed(artifact->bones, name)) return found;
    }
    return nullptr;
}

std::shared_ptr<ClipParticlePair> AnimParticleController::GetClipParticle(std::string_view name) const {
    for (const auto& pair : clips) {
        if (pair && pair->clip == name) return pair;
    }
    return nullptr;
}

bool AnimParticleController::CheckShow(const ClipPair& clipPair) const {
    // An ID of 0 or less fits any artifact; 3 shows only while the model's artifactID is 3.
    return clipPair.artifactID <= 0 || clipPair.artifactID == artifactID;
}

void AnimParticleController::Update() {
    // Delays run in scaled time: a 0.02 s frame at speed 2 counts as 0.04, and at speed 0 they
    // stand still.
    if (mClipPair) mClipPair->Update(engine::Time::deltaTime() * m_speed);
    if (animPlayState != PlayState::PLAYING || (state && state->enabled)) return;
    animPlayState = PlayState::STOP;
    // The callback is copied first so that it may replace or clear onAnimEnd while running. A clip
    // it queues can start in the same frame.
    if (AnimationDelegate ended = onAnimEnd) ended();
    StepFadeQueue();
}

// A slot past the end of the queue reads as empty.
void AnimParticleController::StepFadeQueue() {
    const auto index = static_cast<std::size_t>(mFadeIndex);
    if (mFadeIndex >= 0 && index < mFadeList.size() && !mFadeList[index].empty()) {
        // Copied because Restart takes a reference, which would dangle if the queue were resized
        // meanwhile.
        const std::string next = mFadeList[index];
        Restart(next, true);
        ++mFadeIndex;
        return;
    }
    // With "a" and "b" queued, two ends play them and the third finds an empty slot, clearing the
    // names and returning to index 0.
    std::fill(mFadeList.begin(), mFadeList.end(), std::string());
    mFadeIndex = 0;
}

void AnimParticleController::OnDestroy() {
    for (const auto& object : particleObjs) {
        if (object) engine::Object::Destroy(object.get());
    }
    particleObjs.clear();
    // Dropping the callback also releases whatever it captured.
    onAnimEnd = nullptr;
}

// A copied model gets pairs of its own: two models never share a pair's timers or effects.
engine::Component* AnimParticleController::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<AnimParticleController>();
    copy->setEnabled(enabled());
    copy->audioVolumePercent = audioVolumePercent;
    // Null entries are kept so indices match the source. Speed, queue, callback and current pairs
    // are not copied; the clone starts idle.
    for (const auto& pair : clips) copy->clips.push_back(pair ? pair->CopyDescription() : nullptr);
    for (const auto& pair : displayParticles) copy->displayParticles.push_back(pair ? pair->CopyDescription() : nullptr);
    copy->anime = anime;
    copy->bones = bones;
    copy->artifacts = artifacts;
    copy->artifactID = artifactID;
    copy->m_audioMode = m_audioMode;
    return copy;
}

void AnimParticleController::RemapReferences(const engine::ObjectRemap& remap) {
    // After CloneOnto these references still point at the source's objects, as do the effect
    // configs inside the pairs, so each is passed through the remap.
    remap.Apply(anime);
    remap.Apply(bones);
    remap.Apply(artifacts);
    for (const auto& pair : clips) {
        if (!pair) continue;
        for (const auto& effect : pair->particles) {
            if (effect) remap.Apply(effect->particleConfig);
        }
    }
    for (const auto& effect : displayParticles) {
        if (effect) remap.Apply(effect->particleConfig);
    }
}
