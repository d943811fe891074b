#pragma once
#include <string_view>

namespace engine {

// The kind of a loadable object, named as bundles name it, with its parent kind: a request for
// a kind is met by any asset of that kind or of a kind below it. Kinds are compared by identity.
class AssetType {
public:
    constexpr AssetType(std::string_view name, const AssetType* parent) : name_(name), parent_(parent) {}
    AssetType(const AssetType&) = delete;
    AssetType& operator=(const AssetType&) = delete;

    std::string_view name() const { return name_; }
    const AssetType* parent() const { return parent_; }
    // True for this kind itself and for every kind below `base`.
    bool IsA(const AssetType& base) const;

    // One of the kinds below, by its exact name; null for a name bundles do not know.
    static const AssetType* Find(std::string_view name);

    static const AssetType Object;
    static const AssetType AssetBundle;
    static const AssetType AssetBundleManifest;
    static const AssetType TextAsset;
    static const AssetType Texture;
    static const AssetType Texture2D;
    static const AssetType RenderTexture;
    static const AssetType Cubemap;
    static const AssetType Sprite;
    static const AssetType Material;
    static const AssetType Shader;
    static const AssetType Font;
    static const AssetType AudioClip;
    static const AssetType AnimationClip;
    static const AssetType RuntimeAnimatorController;
    static const AssetType AnimatorController;
    static const AssetType GameObject;
    static const AssetType PlayableAsset;
    static const AssetType SpriteAtlas;
    static const AssetType PipelineAsset;
    static const AssetType PostProcessData;
    static const AssetType DataAsset;
    // A scene's baked lighting, a data asset of its own kind.
    static const AssetType SceneData;
    static const AssetType LightProbes;
    // A scene that can be loaded by name once its bundle is open.
    static const AssetType Scene;

private:
    std::string_view name_;
    const AssetType* parent_;
};

}  // namespace engine
