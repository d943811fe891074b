/*
 * Loads clips, timelines, materials, baked lighting and textures and ties each loader to the scene
 * object that uses the asset. A binder passes Sync or Async an alive check and a bind step; the
 * bind step casts the asset to the expected type, applies it and registers the loader on the
 * target's holder. What the bind step returns decides the result: Sync hands it back, Async
 * reports it to the callback, and null means failure. GetAnimationClip alone skips this path and
 * asks ResManager directly.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/canvas/Graphic.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Widget.h"
#include "resources/ResManager.h"
#include "resources/binders/ResCache.h"
#include "resources/binders/ResCacheBinding.h"
#include "resources/scenes/LightmapBehaviour.h"

using namespace ResCacheBinding;
using engine::AssetType;

namespace {

// Binds nothing: the object only holds the reference, and the asset is returned.
template <class T>
std::shared_ptr<T> HoldOn(engine::GameObject* go, const std::string& path, const AssetType& kind) {
    // The cast is done twice because the bind step works with plain objects: inside, it turns an
    // asset of another kind into null; outside, it restores the type for the caller.
    return As<T>(Sync(path, kind, AliveWhile(go), [go](const ResCache::Object& asset, const Loader& loader) -> ResCache::Object {
        Hold(go, loader);
        return As<T>(asset);
    }));
}

// The raw pointer is used only once the alive check has passed, right before the bind step runs. A
// null clip is not added, yet the loader is still held, so its reference goes when the object is
// destroyed.
Bind BindClip(engine::Animation* anim) {
    return [anim](const ResCache::Object& asset, const Loader& loader) -> ResCache::Object {
        const auto clip = As<engine::AnimationClip>(asset);
        if (clip) anim->AddClip(clip, clip->name());
        Hold(static_cast<engine::Component*>(anim), loader);
        return clip;
    };
}

// An asset that is no playable sets the director's field to null, replacing whatever it played
// before, and the null return reports failure.
Bind BindPlayable(engine::PlayableDirector* director) {
    return [director](const ResCache::Object& asset, const Loader& loader) -> ResCache::Object {
        director->playableAsset = As<engine::PlayableAsset>(asset);
        Hold(static_cast<engine::Component*>(director), loader);
        return director->playableAsset;
    };
}

// A copy per call, so the caller may change it without touching the shared material.
std::shared_ptr<engine::Material> CopyOf(const ResCache::Object& asset) {
    const auto material = As<engine::Material>(asset);
    return material ? material->Copy() : nullptr;
}

}  // namespace

std::shared_ptr<engine::AnimationClip> ResCache::AddAnimationClip(engine::Animation* anim, const std::string& path) {
    return As<engine::AnimationClip>(Sync(path, AssetType::AnimationClip, AliveWhile(anim), BindClip(anim)));
}

// No scene object takes part, so this call registers the clip's loader on no holder.
std::shared_ptr<engine::AnimationClip> ResCache::GetAnimationClip(const std::string& path) {
    return As<engine::AnimationClip>(ResManager::LoadAsset(path, AssetType::AnimationClip));
}

void ResCache::AddAnimationClipAsync(engine::Animation* anim, const std::string& path, LoadDelegate cb) {
    Async(path, AssetType::AnimationClip, AliveWhile(anim), BindClip(anim), cb);
}

// Returns null whatever the outcome; the bound asset is read from the director's playableAsset.
ResCache::Object ResCache::SetPlayableAsset(engine::PlayableDirector* director, const std::string& path) {
    Sync(path, AssetType::PlayableAsset, AliveWhile(director), BindPlayable(director));
    return nullptr;
}

// Returns before the load need have finished and passes no callback, so completion shows only in
// the director's playableAsset.
ResCache::Object ResCache::SetPlayableAssetAsync(engine::PlayableDirector* director, const std::string& path) {
    Async(path, AssetType::PlayableAsset, AliveWhile(director), BindPlayable(director), nullptr);
    return nullptr;
}

// The widget gets its own copy, while the loader of the shared source is still held for as long as
// the widget's object lives. A failed cast leaves the widget with a null material.
std::shared_ptr<engine::Material> ResCache::SetMaterial(engine::Widget* widget, const std::string& path) {
    return As<engine::Material>(Sync(path, AssetType::Material, AliveWhile(widget), [widget](const Object& asset, const Loader& loader) -> Object {
        widget->material = CopyOf(asset);
        Hold(static_cast<engine::Component*>(widget), loader);
        return widget->material;
    }));
}

std::shared_ptr<engine::Material> ResCache::SetMaterial(engine::Renderer* renderer, const std::string& path) {
    return As<engine::Material>(Sync(path, AssetType::Material, AliveWhile(renderer), [renderer](const Object& asset, const Loader& loader) -> Object {
        // Kept in a local so that the caller receives the same copy that was handed to the
        // renderer.
        auto copy = CopyOf(asset);
        renderer->setMaterial(copy);
        Hold(static_cast<engine::Component*>(renderer), loader);
        return copy;
    }));
}

// Unlike SetMaterial, this assigns the loaded material itself, so a change made to it reaches
// every other user of that material.
ResCache::Object ResCache::SetLocalMaterial(engine::Graphic* graphic, const std::string& path) {
    Sync(path, AssetType::Material, AliveWhile(graphic), [graphic](const Object& asset, const Loader& loader) -> Object {
        graphic->setMaterial(As<engine::Material>(asset));
        Hold(static_cast<engine::Component*>(graphic), loader);
        return asset;
    });
    return nullptr;
}

// Applies the material to nothing: the object only holds the loader and the caller places the
// copy. Two calls with one path give two separate materials, but a loader already on the holder is
// not held twice.
std::shared_ptr<engine::Material> ResCache::LoadInstanceMaterial(engine::GameObject* go, const std::string& path) {
    return As<engine::Material>(Sync(path, AssetType::Material, AliveWhile(go), [go](const Object& asset, const Loader& loader) -> Object {
        auto copy = CopyOf(asset);
        Hold(go, loader);
        return copy;
    }));
}

std::shared_ptr<engine::RenderTexture> ResCache::LoadRenderTexture(engine::GameObject* go, const std::string& path) {
    return HoldOn<engine::RenderTexture>(go, path, AssetType::RenderTexture);
}

std::shared_ptr<engine::Cubemap> ResCache::LoadCubemap(engine::GameObject* go, const std::string& path) {
    return HoldOn<engine::Cubemap>(go, path, AssetType::Cubemap);
}

ResCache::Object ResCache::SetSceneData(engine::GameObject* go, const std::string& path) {
    return Sync(path, AssetType::SceneData, AliveWhile(go), [go](const Object& asset, const Loader& loader) -> Object {
        // An existing component is reused, so repeated calls on one object set up the same
        // LightmapBehaviour instead of stacking new ones.
        auto* lightmap = go->GetComponent<LightmapBehaviour>();
        if (lightmap == nullptr) lightmap = go->AddComponent<LightmapBehaviour>();
        const auto data = As<SceneData>(asset);
        lightmap->SetupLightmap(data);
        Hold(go, loader);
        return data;
    });
}

// Casts to the general asset type, so it is the requested kind, not the cast, that narrows the
// result to textures.
ResCache::Object ResCache::LoadTexture(engine::GameObject* go, const std::string& path) {
    return HoldOn<engine::Asset>(go, path, AssetType::Texture);
}

// The reflection settings are global, while the loader is held by this one object. With several
// calls under way, the last to complete decides the reflection, not the last one made.
void ResCache::SetCubemapAsync(engine::GameObject* go, const std::string& path, LoadDelegate cb) {
    Async(path, AssetType::Cubemap, AliveWhile(go), [go](const Object& asset, const Loader& loader) -> Object {
        Hold(go, loader);
        const auto cubemap = As<engine::Cubemap>(asset);
        engine::RenderSettings::defaultReflectionMode = engine::DefaultReflectionMode::Custom;
        engine::RenderSettings::customReflection = cubemap;
        return cubemap;
    }, cb);
}
