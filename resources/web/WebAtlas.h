#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/bundle/Asset.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/widgets/WidgetAtlas.h"

// One decoded web image made into a one-sprite atlas: the texture, a material that draws it and
// the sprite covering the whole texture, cached by sprite name until Clear.
class WebAtlas {
public:
    static constexpr const char* kShaderName = "Unlit/Transparent Colored";

    std::shared_ptr<engine::Texture2D> mTexture;
    std::shared_ptr<engine::Material> mMaterial;
    engine::WidgetSprite mSpriteData;

    // As WebTexture::LoadImage, keyed by the sprite name.
    static std::shared_ptr<WebAtlas> LoadImage(const std::string& path, const std::string& spriteName,
                                               engine::TextureFormat format);
    static void Clear();
    static std::size_t CachedCount() { return _webAtlases.size(); }

private:
    inline static std::unordered_map<std::string, std::shared_ptr<WebAtlas>> _webAtlases;
};
