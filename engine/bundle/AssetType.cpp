/*
 * Holds the fixed tree of asset kinds and answers the two questions asked of it. A kind is one
 * static object pointing to its parent, with Object at the root, so its address is its identity.
 * IsA climbs the parent pointers towards the root, while Find turns a name into the object that
 * carries it.
 */
#include "engine/bundle/AssetType.h"

#include <array>

namespace engine {

// The constructor is constexpr and its arguments are constants, so the kinds are ready before any
// dynamic initialiser runs and can safely point to one another.
const AssetType AssetType::Object{"Object", nullptr};
const AssetType AssetType::AssetBundle{"AssetBundle", &AssetType::Object};
const AssetType AssetType::AssetBundleManifest{"AssetBundleManifest", &AssetType::Object};
const AssetType AssetType::TextAsset{"TextAsset", &AssetType::Object};
const AssetType AssetType::Texture{"Texture", &AssetType::Object};
const AssetType AssetType::Texture2D{"Texture2D", &AssetType::Texture};
const AssetType AssetType::RenderTexture{"RenderTexture", &AssetType::Texture};
const AssetType AssetType::Cubemap{"Cubemap", &AssetType::Texture};
const AssetType AssetType::Sprite{"Sprite", &AssetType::Object};
const AssetType AssetType::Material{"Material", &AssetType::Object};
const AssetType AssetType::Shader{"Shader", &AssetType::Object};
const AssetType AssetType::Font{"Font", &AssetType::Object};
const AssetType AssetType::AudioClip{"AudioClip", &AssetType::Object};
const AssetType AssetType::AnimationClip{"AnimationClip", &AssetType::Object};
const AssetType AssetType::RuntimeAnimatorController{"RuntimeAnimatorController", &AssetType::Object};
const AssetType AssetType::AnimatorController{"AnimatorController", &AssetType::RuntimeAnimatorController};
const AssetType AssetType::GameObject{"GameObject", &AssetType::Object};
const AssetType AssetType::PlayableAsset{"PlayableAsset", &AssetType::Object};
const AssetType AssetType::SpriteAtlas{"SpriteAtlas", &AssetType::Object};
const AssetType AssetType::PipelineAsset{"PipelineAsset", &AssetType::Object};
const AssetType AssetType::PostProcessData{"PostProcessData", &AssetType::Object};
const AssetType AssetType::DataAsset{"DataAsset", &AssetType::Object};
const AssetType AssetType::SceneData{"SceneData", &AssetType::DataAsset};
const AssetType AssetType::LightProbes{"LightProbes", &AssetType::Object};
const AssetType AssetType::Scene{"Scene", &AssetType::Object};

bool AssetType::IsA(const AssetType& base) const {
    // Texture2D asked about Texture matches on the second step; Texture asked about Texture2D goes
    // on to Object, then null, and gives false.
    for (const AssetType* kind = this; kind != nullptr; kind = kind->parent_) {
        if (kind == &base) return true;
    }
    return false;
}

const AssetType* AssetType::Find(std::string_view name) {
    // A new kind must be listed here too, or bundles can neither write nor read it. The size must
    // match the list: a spare slot would be null, and the loop below dereferences each one.
    static const std::array<const AssetType*, 25> all = {
        &Object,         &AssetBundle,   &AssetBundleManifest,       &TextAsset,          &Texture,
        &Texture2D,      &RenderTexture, &Cubemap,                   &Sprite,             &Material,
        &Shader,         &Font,          &AudioClip,                 &AnimationClip,      &RuntimeAnimatorController,
        &AnimatorController, &GameObject, &PlayableAsset,            &SpriteAtlas,        &PipelineAsset,
        &PostProcessData, &DataAsset,     &SceneData,                 &LightProbes,        &Scene,
    };
    for (const AssetType* kind : all) {
        // The comparison is case-sensitive, so "texture2d" finds nothing.
        if (kind->name() == name) return kind;
    }
    return nullptr;
}

}  // namespace engine
