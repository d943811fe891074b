/*
 * Advances a playing effect frame by frame, ties it to a bone and copies its settings to a clone.
 * LateUpdate runs the countdowns first, then the delayed start, and places the object at its bone
 * last. AttachOnBone chooses the bone, PlaceAtBone records a rotation and position when playback
 * begins, and FollowBone uses those recorded values for whatever is not set to follow. CloneOnto
 * and RemapReferences work as a pair, the second redirecting the node references that the first
 * copied.
 */
#include <algorithm>
#include <utility>

#include "effects/model/AnimParticleController.h"
#include "effects/playback/ParticleController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Time.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void ParticleController::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    StepEndClip(dt);
    StepTrailDelay(dt);
    StepRoundParticle(dt);
    StepFade(dt);
    // The delayed start comes after the other steps, so countdowns reset by its InitState are not
    // advanced in the same frame. When the wait ends here, the bone is followed in this frame too.
    if (!StepDelayedStart(dt)) return;
    if (bone) FollowBone();
}

void ParticleController::StepEndClip(float dt) {
    if (!startEndAnim) return;
    tmpEndAnimTime -= dt * mSpeed;
    if (tmpEndAnimTime > 0) return;
    // The flag and the callback are cleared before the call, so the callback can start another end
    // animation without losing it. With 0.1 s left, a frame of 0.06 s at speed 2 takes off 0.12
    // and ends the wait.
    startEndAnim = false;
    if (EndAnimDelegate complete = std::exchange(endAnimComplete, nullptr)) complete();
}

void ParticleController::StepTrailDelay(float dt) {
    if (!startDelay) return;
    tmpTrailDelay -= dt * mSpeed;
    if (tmpTrailDelay > 0) return;
    // The callback is taken out and the wait closed before the call, so it sees the nodes visible
    // and may begin a new trail delay.
    Delegate complete = std::exchange(mComplete, nullptr);
    ShowNeedHide(true);
    startDelay = false;
    if (complete) complete();
}

// Only x decides when the node has passed the end, so two ends at the same x never turn it.
void ParticleController::StepRoundParticle(float dt) {
    if (!roundParticle || !startBone || !endBone) return;
    // The first step sets the direction; afterwards the current pair is swapped at each turn while
    // startBone and endBone stay as configured.
    if (!curStartBone || !curEndBone) {
        curStartBone = startBone;
        curEndBone = endBone;
    }
    const Vector3 start = curStartBone->position();
    const Vector3 end = curEndBone->position();
    const Vector3 direction = (end - start).normalized();
    // Progress is measured again from the node's real position, so the path adapts when the ends
    // move. The step uses roundSpeed and not mSpeed.
    const float travelled = (roundParticle->position() - start).magnitude();
    const Vector3 candidate = start + direction * (travelled + dt * roundSpeed);
    // With ends at x 0 and 10, a node at 9.9 stepping 0.2 along x would reach 10.1; it is put on
    // 10 and heads back from the next frame.
    if (candidate.x < std::min(start.x, end.x) || candidate.x > std::max(start.x, end.x)) {
        roundParticle->setPosition(end);
        std::swap(curStartBone, curEndBone);
    } else {
        roundParticle->setPosition(candidate);
    }
}

void ParticleController::StepFade(float dt) {
    if (mFadeTimer > 0) {
        mFadeTimer -= dt * mSpeed;
    } else {
        // A timer that has run out is parked at -1, the same idle value InitState sets.
        mFadeTimer = -1;
    }
}

// A pending start holds the frame step (no bone following) until it has played, also while the
// speed is 0 and the wait stands still.
bool ParticleController::StepDelayedStart(float dt) {
    if (delayTime <= 0 || mDuringTime <= 0) return true;
    if (mSpeed <= 0) return false;
    mDuringTime -= dt * mSpeed;
    if (mDuringTime > 0) return false;
    // Back to idle before playing, so the start happens once per Restart.
    mDuringTime = -1;
    InitState();
    PlayParticle();
    return true;
}

// The FollowBone case reads bone without a check, so callers must make sure it is set, as
// LateUpdate and InitState do.
Quaternion ParticleController::RotationByEnum(const Quaternion& otherwise) const {
    switch (rotationEnum) {
        case RotationEnum::FollowBone: return bone->rotation();
        case RotationEnum::FollowRoot: {
            const Transform* parent = transform()->parent();
            return parent ? parent->rotation() : Quaternion::identity();
        }
        case RotationEnum::None: break;
    }
    return otherwise;
}

void ParticleController::FollowBone() {
    // With followRotation on but rotationEnum None, the recorded rotation is still used.
    transform()->setRotation(followRotation ? RotationByEnum(euler) : euler);
    transform()->setPosition(followPosition ? bone->position() : position);
}

void ParticleController::PlaceAtBone() {
    transform()->setPosition(bone->position());
    // Must be read before the rotation is set below: for None it keeps the object's present
    // rotation. This replaces a value given earlier through Eluer.
    euler = RotationByEnum(transform()->rotation());
    position = bone->position();
    transform()->setRotation(euler);
}

namespace {

// The first active node named `name`: the parent itself, then its subtree depth first.
Transform* activeNodeNamed(Transform* node, const std::string& name) {
    // An inactive node ends the search of its branch, so a matching node beneath it is not found.
    if (!node->gameObject()->activeInHierarchy()) return nullptr;
    if (node->name() == name) return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (Transform* found = activeNodeNamed(node->GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

void ParticleController::AttachOnBone(Transform* boneParent) {
    if (boneParent == nullptr) return;
    // The model's own lookup goes first, with attachBone taking precedence over extraBone. The
    // search below runs only if bone is still unset.
    if (auto* model = boneParent->gameObject()->GetComponent<AnimParticleController>()) {
        if (attachBone != Bone::None) {
            bone = model->GetBoneTransform(attachBone);
        } else if (!extraBone.empty()) {
            bone = model->GetBoneTransform(extraBone);
        }
    }
    if (!bone) {
        // Bones beyond Root are searched by node name, and bone stays unset if none matches. None
        // and Root use the parent itself, which is also where an extraBone the model could not
        // find ends up.
        if (static_cast<int>(attachBone) > static_cast<int>(Bone::Root) && IsBone(static_cast<int>(attachBone))) {
            bone = activeNodeNamed(boneParent, BoneNodeName(attachBone));
        } else if (attachBone == Bone::None || attachBone == Bone::Root) {
            bone = boneParent;
        }
    }
    if (followHeroScale) transform()->setLocalScale(boneParent->localScale());
}

// Copies configuration and leaves out running state such as speed, countdowns, callbacks, the bone
// and collected renderers. Node references still point into the source object until
// RemapReferences runs; the end clip is shared.
engine::Component* ParticleController::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ParticleController>();
    copy->setEnabled(enabled());
    copy->particles = particles;
    copy->animations = animations;
    copy->tweeners = tweeners;
    copy->low = low;
    copy->high = high;
    copy->full = full;
    copy->startBone = startBone;
    copy->endBone = endBone;
    copy->roundParticle = roundParticle;
    copy->roundSpeed = roundSpeed;
    copy->attachBone = attachBone;
    copy->extraBone = extraBone;
    copy->followRotation = followRotation;
    copy->rotationEnum = rotationEnum;
    copy->followPosition = followPosition;
    copy->followHeroScale = followHeroScale;
    copy->displayMode = displayMode;
    copy->hideInAction = hideInAction;
    copy->artifactID = artifactID;
    copy->delayTime = delayTime;
    copy->trailDelay = trailDelay;
    copy->needHide = needHide;
    copy->endAnimation = endAnimation;
    copy->priority = priority;
    copy->volume = volume;
    copy->loop = loop;
    copy->delaySecond = delaySecond;
    copy->type = type;
    copy->audioPath = audioPath;
    return copy;
}

// Covers each node reference CloneOnto copies. A new one has to be added in both places, or the
// clone would act on the source's nodes.
void ParticleController::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Apply(particles);
    remap.Apply(animations);
    remap.Apply(tweeners);
    remap.Apply(low);
    remap.Apply(high);
    remap.Apply(full);
    remap.Apply(startBone);
    remap.Apply(endBone);
    remap.Apply(roundParticle);
    remap.Apply(needHide);
}
