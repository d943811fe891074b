#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/lua/LuaAnimationEvent.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "resources/MulSpriteAtlas.h"
#include "resources/loaders/LoadDelegate.h"
#include "ui/animation/Sprite2DAnimation.h"

// Plays flipbook clips on a scene sprite renderer in scaled time. Each clip's atlas object is
// loaded through the resource API and held while its clips play; frames with events tell the
// object's Lua event component.
class Sprite2DAnimator : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(Sprite2DAnimator)
public:
    static inline const engine::Vector3 VEC3_FLIP{-1, 1, 1};

    engine::Ref<Sprite2DAnimation> currAnimation;
    std::vector<engine::Ref<Sprite2DAnimation>> animations;
    engine::Ref<engine::SpriteRenderer> spRenderer;
    engine::Ref<LuaAnimationEvent> luaAnimeEvent;
    engine::Ref<engine::Transform> flip;
    bool autoPlay = true;
    float mTimer = 0;
    int mIndex = -1;
    int mFrame = 0;
    bool mIsPlaying = false;
    engine::Ref<MulSpriteAtlas> _mulSpriteAtlas;
    std::shared_ptr<AbstractLoader> _loader;

    // Kept for the scripts.
    static std::map<std::string, std::shared_ptr<engine::Material>>& AnimMaterials();

    // `normalize` in [0, 1] picks the start frame; false (nothing changes) without a clip with
    // sprites, for an index past the list, or for an unknown name.
    bool Play(Sprite2DAnimation* animation, float normalize);
    bool Play(int index, float normalize);
    bool Play(const std::string& name, float normalize);
    void Pause() { setEnabled(false); }
    void Resume() { setEnabled(true); }
    void Stop();
    Sprite2DAnimation* GetAnimation(const std::string& name) const;
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const { return mIsPlaying; }

    // The load of `path` has ended.
    void AtlasLoaded(const std::string& path, const std::shared_ptr<engine::Object>& obj,
                     const std::shared_ptr<AbstractLoader>& loader);

    void Start() override;
    void Update() override { FrameStep(); }
    void OnDestroy() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    void FrameStep();
    void ShowFrame();
    void ReleaseAtlas();
};
