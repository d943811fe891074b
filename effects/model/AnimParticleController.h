#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "effects/model/ClipParticlePair.h"
#include "effects/model/ParticleDelayPair.h"
#include "effects/model/PlayState.h"
#include "effects/playback/EffectEnums.h"
#include "engine/animation/Animation.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// The player of a character model: it plays the model's clips and, per clip, starts the effects
// and sounds of the clip's pair after their delays (counted in model-speed seconds); it shows or
// hides the model's display effects by display mode, artifact and current clip, queues clips to
// play one after another, finds the bones effects attach to, and sets per-renderer material
// values through property blocks.
class AnimParticleController : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(AnimParticleController)
public:
    enum class AudioModeEnum : int { Mute = 0, Normal = 1 };
    using AnimationDelegate = std::function<void()>;

    static constexpr std::size_t kBoneSlots = 10;
    static constexpr std::size_t kArtifactSlots = 1;
    static constexpr std::size_t kFadeSlots = 5;

    AnimParticleController();

    float audioVolumePercent = 1;
    std::vector<std::shared_ptr<ClipParticlePair>> clips;
    std::vector<std::shared_ptr<ParticleDelayPair>> displayParticles;
    engine::Ref<engine::Animation> anime;
    AnimationDelegate onAnimEnd;
    std::vector<engine::Ref<engine::Transform>> bones;
    std::vector<engine::Ref<AnimParticleController>> artifacts;
    std::shared_ptr<ClipParticlePair> mClipPair;
    std::shared_ptr<ClipParticlePair> mOldClipPair;
    float m_speed = 1;
    std::shared_ptr<engine::AnimationState> state;
    PlayState animPlayState = PlayState::STOP;
    DisplayMode mMode = DisplayMode::Display;
    std::vector<std::string> mFadeList;
    int mFadeIndex = 0;
    std::vector<engine::MaterialPropertyBlock> mBlocks;
    // Unset until SetMaterialPropertyBlocks has collected them.
    std::optional<std::vector<engine::Ref<engine::SkinnedMeshRenderer>>> mMeshRenderers;
    std::vector<engine::Color> mColors;
    std::vector<engine::Ref<engine::GameObject>> particleObjs;
    int m_animIdx = 0;
    int artifactID = 0;
    AudioModeEnum m_audioMode = AudioModeEnum::Normal;

    void PlayAnim(const std::string& clipName);
    void CrossFade(const std::string& clipName, float FadeLength);
    void Restart(const std::string& clipName, bool interuptParticle);
    void RestartCrossFade(const std::string& clipName, float FadeLength, bool interuptParticle);
    void PlayClipPair(const std::shared_ptr<ClipParticlePair>& cpp, bool interupt);
    // Names the component does not know are ignored; a full queue doubles.
    void CrossFadeQueued(const std::string& clipName);
    void PlayArtifactAnim(const std::string& clipName);
    void UpdateSpeed(float spd);
    void Stop();
    PlayState GetPlayState() const { return animPlayState; }

    // Bone lookups among the present entries of `bones`: by a Bone number (its node name in lower
    // case; null for a number outside the enum), by a Bone (as spelled) and by name.
    engine::Transform* GetBoneTransform(int bone) const;
    engine::Transform* GetBoneTransform(Bone bone) const;
    engine::Transform* GetBoneTransform(std::string_view name) const;
    engine::Transform* GetArtifactBoneTransform(std::string_view name) const;
    std::shared_ptr<ClipParticlePair> GetClipParticle(std::string_view name) const;
    bool CheckShow(const ClipPair& clipPair) const;

    // Copies the effect nodes of the pairs from cloneNode under particleNode (this object when
    // null) and attaches them to the model.
    void LoadParticles(engine::GameObject* cloneNode, engine::GameObject* particleNode = nullptr);
    void AttachDisplayParticle();
    void UpdateDisplayParticle(DisplayMode mode);

    void SetMaterialPropertyBlocks();
    void SetMaterialFloat(std::string_view key, float value);
    void SetMaterialVector4(std::string_view key, const engine::Vector4& value);
    // Without a colour, the renderer's slot of mColors.
    void SetMaterialColor(std::string_view key, std::optional<engine::Color> color);
    void SetMaterialInt(std::string_view key, int number);

    void SetAudioMode(AudioModeEnum mode) { m_audioMode = mode; }

    // The frame step; scripts may call it too.
    void Update() override;
    // Destroys the effect instances of the clip pairs; scripts may call it too.
    void OnDestroy() override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    bool TakeState(const std::string& clipName);
    void StepFadeQueue();
    // Each collected renderer in order; stops at a destroyed one and forgets the collection.
    template <class Change>
    void ForEachBlock(Change change);
    ParticleController* LoadEffect(engine::GameObject& cloneNode, engine::GameObject& parent,
                                   const ParticleDelayPair& pair, const char* kind);
};
