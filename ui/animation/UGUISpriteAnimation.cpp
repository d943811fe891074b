/*
 * Builds a name-sorted list of sprites from an atlas and steps a canvas image through it in
 * unscaled time. Start, setNamePrefix and ResetAtlasCallBack lead into RebuildSpriteList, which
 * does its work when isDirty is set and fills mSpriteNames by scanning the atlas or from the
 * shared pool. Update then advances frameIndex over that list. Code that assigns mAtlas directly
 * has to set isDirty before calling RebuildSpriteList, or the old list stays.
 */
#include "ui/animation/UGUISpriteAnimation.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Time.h"
#include "engine/services/Application.h"
#include "resources/ResManager.h"
#include "resources/loaders/AbstractLoader.h"
#include "ui/lists/NameCollation.h"

namespace {

bool namedBefore(const std::shared_ptr<engine::Sprite>& a, const std::shared_ptr<engine::Sprite>& b) {
    return NameCollation::Before(a->name(), b->name());
}

void sortByName(UGUISpriteAnimation::SpriteList& sprites) { std::stable_sort(sprites.begin(), sprites.end(), namedBefore); }

}  // namespace

UGUISpriteAnimation::Pool& UGUISpriteAnimation::atalsNameDic() {
    static Pool pool;
    return pool;
}

// "fx_fire_01" is cut at its second "_" (index 7) and gives "fx_fire_"; "fx_fire" has no second
// "_" and gives the same key; "fx" gives "fx_".
std::string UGUISpriteAnimation::GroupKey(const std::string& spriteName) {
    const std::size_t first = spriteName.find('_');
    if (first == std::string::npos) return spriteName + "_";
    const std::size_t second = spriteName.find('_', first + 1);
    return spriteName.substr(0, second == std::string::npos ? std::string::npos : second) + "_";
}

// An unchanged prefix costs nothing. frameIndex is kept across the change: if it lies past the end
// of a shorter new list, the next step in Update wraps it to 0.
void UGUISpriteAnimation::setNamePrefix(const std::string& prefix) {
    if (prefix == mPrefix) return;
    mPrefix = prefix;
    isDirty = true;
    RebuildSpriteList();
}

bool UGUISpriteAnimation::BeginRebuild() {
    if (!mSprite) mSprite = gameObject()->GetComponent<engine::Image>();
    // Emptied before the test, so a failed rebuild cannot leave sprites of an earlier atlas or
    // prefix behind.
    mSpriteNames.clear();
    return mSprite && mAtlas;
}

void UGUISpriteAnimation::RebuildSpriteList() {
    if (!isDirty) return;
    // Cleared before the build: a call that finds no image or atlas is not repeated until
    // something sets isDirty again.
    isDirty = false;
    if (isUseStaticPool) {
        RebuildSpriteListUseStaticPool();
        return;
    }
    if (!BeginRebuild()) return;
    for (const auto& sprite : mAtlas->GetSprites()) {
        if (sprite && sprite->name().starts_with(mPrefix)) mSpriteNames.push_back(sprite);
    }
    sortByName(mSpriteNames);
}

void UGUISpriteAnimation::RebuildSpriteListUseStaticPool() {
    if (!BeginRebuild()) return;
    // The first player to ask for an atlas groups all its sprites; later ones reuse the groups.
    // The pool shares ownership of the sprites until ClearPool.
    auto [entry, isNew] = atalsNameDic().try_emplace(mAtlas->GetInstanceID());
    if (isNew) {
        entry->second.name = mAtlas->name();
        for (const auto& sprite : mAtlas->GetSprites()) {
            if (sprite) entry->second.groups[GroupKey(sprite->name())].push_back(sprite);
        }
        for (auto& [key, group] : entry->second.groups) sortByName(group);
    }
    // The prefix has to equal a whole group key here: "fx_fire_" finds its group, while "fx_fi"
    // leaves the list empty, though the plain scan would accept it.
    const auto group = entry->second.groups.find(mPrefix);
    if (group != entry->second.groups.end()) mSpriteNames = group->second;
}

// Checks nothing itself: callers make sure that mSprite is set and the index lies inside the list.
void UGUISpriteAnimation::Show(int index) {
    mSprite->setSprite(mSpriteNames[static_cast<std::size_t>(index)]);
    if (mSnap) mSprite->SetNativeSize();
}

void UGUISpriteAnimation::ResetToBeginning() {
    frameIndex = 0;
    mActive = true;
    if (mSprite && !mSpriteNames.empty()) Show(0);
}

// A frame hitch counts as one second at most; a non-looping animation stops on its last frame.
void UGUISpriteAnimation::Update() {
    // A list of one sprite has nothing to step through, and a rate of zero or less must not reach
    // the division below.
    if (!mActive || mSpriteNames.size() <= 1 || !engine::Application::isPlaying() || mFPS <= 0) return;
    mDelta += std::min(1.0f, engine::Time::unscaledDeltaTime());
    const float rate = 1.0f / static_cast<float>(mFPS);
    // One update can take several steps. At 10 frames per second and 0.25 s gathered, two steps
    // run and 0.05 s stays in mDelta for the next update.
    while (rate < mDelta) {
        mDelta -= rate;
        ++frameIndex;
        if (frameIndex >= frames()) {
            frameIndex = 0;
            // Without looping this turns mActive off, so the Show below is skipped and the image
            // keeps the last sprite although frameIndex is back at 0.
            mActive = mLoop;
        }
        if (mActive && mSprite) Show(frameIndex);
    }
}

void UGUISpriteAnimation::Start() { RebuildSpriteList(); }

void UGUISpriteAnimation::OnDestroy() {
    // The member is emptied before Release, so a repeated call finds nothing to give back.
    if (std::shared_ptr<AbstractLoader> held = std::exchange(resetLoader_, nullptr)) held->Release();
}

// A load that ends after the player is gone gives its reference back at once.
void UGUISpriteAnimation::ResetAtlas(const std::string& path) {
    ResManager::LoadAssetAsync(path, engine::AssetType::SpriteAtlas,
                               [self = engine::Ref<UGUISpriteAnimation>(this)](bool success, const auto& obj, const auto& loader) {
                                   if (self) {
                                       self->ResetAtlasCallBack(success, obj, loader);
                                   } else if (loader) {
                                       loader->Release();
                                   }
                               });
}

// The player holds the reference of the atlas it shows, and gives back the one it replaces.
void UGUISpriteAnimation::ResetAtlasCallBack(bool, const std::shared_ptr<engine::Object>& obj,
                                             const std::shared_ptr<AbstractLoader>& loader) {
    // Without a loader nothing changes and the present atlas goes on playing.
    if (!loader) return;
    if (IsDestroyed() || gameObject() == nullptr || gameObject()->IsDestroyed()) {
        loader->Release();
        return;
    }
    if (std::shared_ptr<AbstractLoader> before = std::exchange(resetLoader_, loader)) before->Release();
    // A null object or one of another type gives a null atlas here; the rebuild then leaves an
    // empty list and the image keeps its sprite.
    mAtlas = std::dynamic_pointer_cast<engine::SpriteAtlas>(obj);
    isDirty = true;
    RebuildSpriteList();
    ResetToBeginning();
}

// The sprite list, isDirty and mDelta keep their defaults in the copy, so its own Start builds the
// list. resetLoader_ is left out because the copy has taken no loader reference that it could
// release.
engine::Component* UGUISpriteAnimation::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<UGUISpriteAnimation>();
    copy->setEnabled(enabled());
    copy->frameIndex = frameIndex;
    copy->mFPS = mFPS;
    copy->mPrefix = mPrefix;
    copy->mLoop = mLoop;
    copy->mSnap = mSnap;
    copy->mAtlas = mAtlas;
    copy->mSprite = mSprite;
    copy->mActive = mActive;
    copy->isUseStaticPool = isUseStaticPool;
    return copy;
}

void UGUISpriteAnimation::RemapReferences(const engine::ObjectRemap& remap) { remap.Apply(mSprite); }
