/*
 * Plays flipbook clips on a sprite renderer, with frames taken from an atlas that loads
 * asynchronously. Play picks the clip, sets the clock and requests the atlas; AtlasLoaded keeps
 * the result only if the current clip still wants it. FrameStep turns elapsed time into a frame
 * index, shows the frame through ShowFrame and raises its event. The clock runs whether or not the
 * atlas is there, so frames that pass before it arrives are not drawn. The player holds one atlas
 * reference at a time and gives it back when another replaces it or on destruction.
 */
#include "ui/animation/Sprite2DAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Time.h"
#include "resources/ResManager.h"
#include "resources/binders/ReleaseOnDestroy.h"
#include "resources/binders/ResCacheBinding.h"
#include "resources/loaders/AbstractLoader.h"

// One map shared by all players, created on first use.
std::map<std::string, std::shared_ptr<engine::Material>>& Sprite2DAnimator::AnimMaterials() {
    static std::map<std::string, std::shared_ptr<engine::Material>> materials;
    return materials;
}

bool Sprite2DAnimator::Play(Sprite2DAnimation* animation, float normalize) {
    if (animation == nullptr || animation->sprites.empty()) return false;
    currAnimation = animation;
    // At least 1, because the rate is a divisor below.
    const int rate = std::max(1, animation->frame);
    // Matches no frame, so the FrameStep below treats even frame 0 as new.
    mIndex = -1;
    mFrame = rate;
    // The start time in seconds, rounded down to a whole frame of the clip's first second: at rate
    // 20 and normalize 0.5, trunc(19 * 0.5) = 9 and 9 / 20 = 0.45.
    mTimer = std::trunc(static_cast<float>(rate - 1) * normalize) / static_cast<float>(rate);
    if (flip) {
        flip->setLocalScale(animation->flip ? VEC3_FLIP : engine::Vector3{1, 1, 1});
    } else if (spRenderer) {
        spRenderer->flipX = animation->flip;
    }
    const std::string path = animation->atlas;
    // The callback may come after this player is gone, in which case nobody else would return the
    // loader's reference. The path goes along so that AtlasLoaded can tell whether the clip has
    // changed meanwhile.
    ResManager::LoadAssetAsync(path, engine::AssetType::GameObject,
                               [self = engine::Ref<Sprite2DAnimator>(this), path](bool, const auto& obj, const auto& loader) {
                                   if (self) {
                                       self->AtlasLoaded(path, obj, loader);
                                   } else if (loader) {
                                       loader->Release();
                                   }
                               });
    mIsPlaying = true;
    setEnabled(true);
    FrameStep();
    return true;
}

bool Sprite2DAnimator::Play(int index, float normalize) {
    if (index < 0 || index >= static_cast<int>(animations.size())) return false;
    // An empty entry in the list passes null on, and the overload above returns false for it.
    return Play(animations[static_cast<std::size_t>(index)].get(), normalize);
}

bool Sprite2DAnimator::Play(const std::string& name, float normalize) {
    Sprite2DAnimation* animation = GetAnimation(name);
    return animation != nullptr && Play(animation, normalize);
}

// Clears the picture but keeps the atlas held until another replaces it or the player is
// destroyed. A load still under way finds no current clip and is given back.
void Sprite2DAnimator::Stop() {
    if (spRenderer) spRenderer->sprite = nullptr;
    currAnimation = nullptr;
    mIsPlaying = false;
    mIndex = 0;
    mFrame = 0;
}

Sprite2DAnimation* Sprite2DAnimator::GetAnimation(const std::string& name) const {
    for (const auto& animation : animations) {
        if (animation && animation->name() == name) return animation.get();
    }
    return nullptr;
}

bool Sprite2DAnimator::IsPlaying(const std::string& name) const {
    // False once a clip without looping has ended, although currAnimation still names it.
    return currAnimation && currAnimation->name() == name && mIsPlaying;
}

// The player holds the atlas of the clip it plays: a wanted load replaces the reference held
// (for the atlas already held that leaves one reference), a load that is no longer wanted gives
// its reference back at once.
void Sprite2DAnimator::AtlasLoaded(const std::string& path, const std::shared_ptr<engine::Object>& obj,
                                   const std::shared_ptr<AbstractLoader>& loader) {
    if (!loader) return;
    // Compared by path and not by request: after playing A, B and A again, either load of A is
    // accepted.
    const bool wanted = currAnimation && currAnimation->atlas == path;
    if (!wanted) {
        loader->Release();
        return;
    }
    // Must come before the assignment, or it would release the loader just received.
    ReleaseAtlas();
    _loader = loader;
    ReleaseOnDestroy::Cache(loader);
    _mulSpriteAtlas = ResCacheBinding::TemplateComponent<MulSpriteAtlas>(obj);
}

void Sprite2DAnimator::ReleaseAtlas() {
    if (_loader) ReleaseOnDestroy::UnCache(_loader);
    _loader = nullptr;
    _mulSpriteAtlas = nullptr;
}

// The last frame of a clip that ends shows again, but its event was raised when it first
// showed and is not raised twice.
void Sprite2DAnimator::FrameStep() {
    if (!mIsPlaying || !spRenderer || !currAnimation) return;
    // Truncates to the frame now due: 0.26 s at rate 20 is 5.2, so frame 5. Nothing is redrawn
    // while the index stays the same; after a long frame only the index landed on is shown and
    // raises its event.
    int i = static_cast<int>(mTimer * static_cast<float>(mFrame));
    if (i != mIndex) {
        const int count = static_cast<int>(currAnimation->sprites.size());
        bool reached = true;
        if (i < count) {
            mIndex = i;
        } else if (currAnimation->loop) {
            mTimer = 0;
            mIndex = 0;
            i = 0;
        } else {
            mIsPlaying = false;
            // mIndex is still negative only if the start lay past the end. With 5 sprites at rate
            // 20 and normalize 1, i is 19, so sprite 4 shows for the first time and its event is
            // due.
            reached = mIndex < 0;
            if (mIndex < 0) mIndex = count - 1;
        }
        ShowFrame();
        if (reached && luaAnimeEvent && currAnimation->HasFrameEvent()) {
            const std::optional<std::string> event = currAnimation->GetFrameEventName(mIndex);
            // The last use of the clip in this step, since the receiver may itself call Play or
            // Stop. The name is a copy and outlives such a change.
            if (event && !event->empty()) luaAnimeEvent->AnimationEvent(*event);
        }
    }
    // Advanced after showing, so the starting frame is handled before any time counts.
    mTimer += engine::Time::deltaTime();
}

void Sprite2DAnimator::ShowFrame() {
    // Leaves the renderer as it is until an atlas is held.
    if (!_mulSpriteAtlas) return;
    const std::string& name = currAnimation->sprites[static_cast<std::size_t>(mIndex)];
    spRenderer->sprite = _mulSpriteAtlas->GetSprite(name);
    // Set together with the sprite, since sprites of one atlas object can lie on different pages
    // with their own materials.
    spRenderer->sharedMaterial = _mulSpriteAtlas->GetMaterial(name);
}

void Sprite2DAnimator::Start() {
    // A clip started by a script before Start runs is left playing. Otherwise a preset
    // currAnimation goes before the first of the list, but an empty list prevents autoplay even
    // then.
    if (animations.empty() || !autoPlay || mIsPlaying) return;
    Play(currAnimation ? currAnimation.get() : animations.front().get(), 0);
}

void Sprite2DAnimator::OnDestroy() { ReleaseAtlas(); }

engine::Component* Sprite2DAnimator::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<Sprite2DAnimator>();
    copy->setEnabled(enabled());
    // Only the setup is copied. The clock, the playing state and the atlas reference are not, so
    // the clone never releases a reference it did not take; its own Start begins playback.
    copy->currAnimation = currAnimation;
    copy->animations = animations;
    copy->spRenderer = spRenderer;
    copy->luaAnimeEvent = luaAnimeEvent;
    copy->flip = flip;
    copy->autoPlay = autoPlay;
    return copy;
}

void Sprite2DAnimator::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Apply(currAnimation);
    remap.Apply(animations);
    remap.Apply(spRenderer);
    remap.Apply(luaAnimeEvent);
    remap.Apply(flip);
}
