#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ClipInfo.h"
#include "effects/playback/ClipNamePattern.h"
#include "effects/playback/EffectEnums.h"
#include "effects/playback/EffectSound.h"
#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Tweener.h"

// The handle of one effect object: it plays, pauses, resumes and stops the effect's particle
// systems, clips, tweeners and sound together, applies one speed to all of them, and runs the
// effect's countdowns (delayed start, trail delay, end clip, fade) in its frame step after the
// animation, together with the ping-pong node and the following of an attach bone. Every
// countdown advances by frame time x speed, so nothing fires while the speed is 0. Nothing plays
// until a caller restarts it.
class ParticleController : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ParticleController)
public:
    using Delegate = std::function<void()>;
    using EndAnimDelegate = std::function<void()>;

    static constexpr float kSpeedEpsilon = effectsound::kSpeedEpsilon;
    static constexpr const char* kEndAnimationName = "endAnimation";
    static constexpr const char* kTimescaleProperty = "_Timescale";

    EndAnimDelegate endAnimComplete;
    Delegate mComplete;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    std::vector<engine::Ref<engine::Animation>> animations;
    std::vector<engine::Ref<engine::Tweener>> tweeners;
    std::vector<engine::Ref<engine::Transform>> low, high, full;
    engine::Ref<engine::Transform> startBone, endBone;
    engine::Ref<engine::Transform> curStartBone, curEndBone;
    engine::Ref<engine::Transform> roundParticle;
    float roundSpeed = 1;
    Bone attachBone = Bone::None;
    std::string extraBone;
    bool followRotation = false;
    RotationEnum rotationEnum = RotationEnum::None;
    bool followPosition = false;
    bool followHeroScale = false;
    DisplayMode displayMode = DisplayMode::Both;
    std::string hideInAction;
    int artifactID = 0;
    engine::Ref<engine::Transform> bone;
    engine::Quaternion euler = engine::Quaternion::identity();
    engine::Vector3 position;
    float mSpeed = 1;
    float lastSpeed = 1;
    float delayTime = 0;
    float mDuringTime = -1;
    engine::Ref<engine::Transform> tFull, tHigh, tLow;
    float mFadeTimer = -1;
    float mFadeOut = 1;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<engine::MaterialPropertyBlock> props;
    float trailDelay = 0;
    float tmpTrailDelay = 0;
    std::vector<engine::Ref<engine::Transform>> needHide;
    bool startDelay = false;
    float animationSpeed = 1;
    std::shared_ptr<engine::AnimationClip> endAnimation;
    float tmpEndAnimTime = 0;
    bool startEndAnim = false;
    int refTimes = 0;
    std::shared_ptr<ClipInfo> audioInfo;
    int priority = 0;
    float volume = 1;
    bool loop = false;
    std::optional<float> delaySecond;
    int type = 0;
    std::string audioPath;
    bool hasAudio = false;

    void Restart();
    void InitState();
    void PlayParticle();
    void Play();
    void Pause();
    void Stop();
    void UpdateSpeed(float value);
    void PlayAnimationReverse();
    // Ignored for a needTime that is not positive: the clips keep their speed.
    void AdaptAnimationSpeed(float needTime);
    void trailDelayCallback(Delegate complete);
    void PlayEndAnimation(EndAnimDelegate complete);
    void PlayEndAnimationAndStop() { PlayEndAnimation(nullptr); }
    float getEndAnimationLength() const;

    void PlaySound();
    void PauseSound();
    void ResumeSound();
    void StopSound();
    // Pauses the sound when the speed falls below 0.01 and resumes it when it rises above.
    void SetSoundSpeed(float oldSpeed, float newSpeed);
    const std::shared_ptr<ClipInfo>& AudioInfo() const { return audioInfo; }
    // Takes the sound description from info the first time; later descriptions are ignored.
    void SetAudioInfo(const std::shared_ptr<ClipInfo>& info);

    void FadeOut(float time);
    void SetMaterialFloat(std::string_view key, float value);
    void AttachOnBone(engine::Transform* boneParent);
    engine::Transform* GetTransform(std::string_view nodeName);
    void Eluer(float x, float y, float z) { euler = engine::Quaternion::Euler(x, y, z); }
    void SetQuality(std::string_view quality);
    bool IsHideInAction(std::string_view clipName);
    void ClearTrails();
    void ResetRoundParticlePosition();

    // The frame step; scripts may call it too.
    void LateUpdate() override;
    // Drops the scripts' callbacks.
    void OnDestroy() override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    void CollectRenderers();
    void PlaceAtBone();
    void StepEndClip(float dt);
    void StepTrailDelay(float dt);
    void StepRoundParticle(float dt);
    void StepFade(float dt);
    // False while a delayed start is still waiting.
    bool StepDelayedStart(float dt);
    void FollowBone();
    engine::Quaternion RotationByEnum(const engine::Quaternion& otherwise) const;
    void SetDefaultClipSpeeds(float speed);
    void ShowNeedHide(bool visible);
    void PutTimescaleOnBlocks();

    ClipNamePattern hidePattern_;
    // The handle refTimes came from this controller's own PlaySound.
    bool soundStarted_ = false;
};
