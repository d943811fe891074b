#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "resources/loaders/LoadDelegate.h"

// A flipbook on a canvas image: the sprites of an atlas whose names start with a prefix, in name
// order, at a frame rate in unscaled time. With the static pool, each atlas's sprites are grouped
// once by the first two parts of their names and the groups are shared by every player.
class UGUISpriteAnimation : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(UGUISpriteAnimation)
public:
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;
    // Groups by key ("fx_fire_"), per atlas. Atlases are told apart by identity, so two atlases
    // of one name keep groups of their own.
    struct PooledAtlas {
        std::string name;
        std::map<std::string, SpriteList> groups;
    };
    using Pool = std::map<int, PooledAtlas>;

    int frameIndex = 0;
    int mFPS = 30;
    std::string mPrefix;
    bool mLoop = true;
    bool mSnap = true;
    std::shared_ptr<engine::SpriteAtlas> mAtlas;
    engine::Ref<engine::Image> mSprite;
    float mDelta = 0;
    bool mActive = true;
    SpriteList mSpriteNames;
    bool isUseStaticPool = false;
    bool isDirty = true;

    static Pool& atalsNameDic();
    // Emptied at every soft restart.
    static void ClearPool() { atalsNameDic().clear(); }
    // The key of a pooled sprite name: its first two parts split at "_", each followed by "_"
    // (a name of one part gives that part and "_").
    static std::string GroupKey(const std::string& spriteName);

    int frames() const { return static_cast<int>(mSpriteNames.size()); }
    int framesPerSecond() const { return mFPS; }
    void setFramesPerSecond(int fps) { mFPS = fps; }
    const std::string& namePrefix() const { return mPrefix; }
    void setNamePrefix(const std::string& prefix);
    bool loop() const { return mLoop; }
    void setLoop(bool loop) { mLoop = loop; }
    bool isPlaying() const { return mActive; }

    void RebuildSpriteList();
    void RebuildSpriteListUseStaticPool();
    void Play() { mActive = true; }
    void Pause() { mActive = false; }
    void ResetToBeginning();
    void ResetAtlas(const std::string& path);
    void ResetAtlasCallBack(bool success, const std::shared_ptr<engine::Object>& obj,
                            const std::shared_ptr<AbstractLoader>& loader);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    // False without an image or an atlas; the list is empty then.
    bool BeginRebuild();
    void Show(int index);

    std::shared_ptr<AbstractLoader> resetLoader_;
};
