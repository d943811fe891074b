#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/RawImage.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonRenderSeparator.h"

// Drives one UI skeleton for the scripts: plays, poses and freezes its animations, counts
// completions, forwards its events, tints, fades and greys it, and swaps slot images for the
// textures of raw images (at once, or as soon as the texture exists).
class SpineAnim : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(SpineAnim)
public:
    using CompleteDelegate = std::function<void()>;
    using SpineEventDelegate = std::function<void(const engine::skeleton::EventData&)>;

    engine::Ref<engine::skeleton::SkeletonGraphic> a;
    engine::Ref<engine::skeleton::SkeletonRenderSeparator> b;
    std::string effName;
    engine::Color fillColor{1, 1, 1, 1};
    int needTimes = 1;
    int count = 0;
    std::map<std::string, engine::Ref<engine::RawImage>> waitChangeUITextures;

    void Play(const std::string& name, int times);
    void PlayAtTime(const std::string& name, int times, float trackTime);
    void PauseAtFrame(const std::string& name, int frame);
    void SetReverse();
    void Stop();
    void Pause();
    void Resume();
    void PlayOnTrack(int track, const std::string& name, int times);
    void AddCompleteListener(const std::string& eventName, CompleteDelegate callback);
    void AddEvent(SpineEventDelegate callback);

    std::shared_ptr<engine::skeleton::AnimationStateData> GetSkeletonAnimation();
    const engine::skeleton::BoneData* GetBone(const std::string& boneName);
    const engine::skeleton::SlotData* GetSlot(const std::string& slotName);
    const engine::skeleton::EventData* FindEvent(const std::string& eventName);
    float GetAnimationTime(const std::string& name);
    bool HasAnimationName(const std::string& name);

    void ChangeAttachment(const std::string& slotName, engine::RawImage* rawImage);
    void ChangeRegionAttachmentPosition(const std::string& name, const engine::Vector3& offset,
                                        const engine::Vector3& scale, float rotation);
    void SetMaterial(std::shared_ptr<engine::Material> material);
    void Initialize();
    void SetAlpha(float value);

    engine::Color FillColor() const { return fillColor; }
    void setFillColor(const engine::Color& color);
    float TimeScale();
    void setTimeScale(float value);
    void setIsUseGrayMat(bool on);

    void Start() override;
    // The stand-in graphic has no frame hook of its own: its player advances it.
    void Update() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    // Lazily looked up (and kept); a script error when the object has no valid skeleton.
    engine::skeleton::SkeletonGraphic& Skeleton();
    // `a` as it is: a script error before the component has started.
    engine::skeleton::SkeletonGraphic& Started() const;
    engine::skeleton::TrackEntry& Current() const;
    void Hook(engine::skeleton::SkeletonGraphic& graphic);
    void ApplyWaiting();
    std::shared_ptr<engine::skeleton::AtlasRegion> RegionFor(const std::shared_ptr<engine::Asset>& texture);

    engine::skeleton::SkeletonGraphic* hooked_ = nullptr;
    // One page and material per texture, freed with this player.
    std::vector<std::pair<std::weak_ptr<engine::Asset>, std::shared_ptr<engine::skeleton::AtlasPage>>> pages_;
    std::vector<std::string> applied_;
};
