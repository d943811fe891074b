#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/Asset.h"

namespace engine {

// What a payload may refer to: the other assets of its bundle, by name and kind (null when
// there is none) and all of a kind, in the bundle's order. A bundle decodes such assets on
// demand, so a payload may name one listed after it.
struct BundleAssets {
    std::function<std::shared_ptr<Asset>(const std::string& name, const AssetType& kind)> find;
    std::function<std::vector<std::shared_ptr<Asset>>(const AssetType& kind)> all;
};

// The payload of each asset kind inside a bundle file. Text assets and the kinds kept as bytes
// are their bytes; a texture is width and height (u32 each) then its bytes; a sprite is the
// name of a texture in the same bundle (u16 length and bytes) then its rect (four u32); the
// manifest is its JSON text. The render kinds, object templates, audio clips and data assets are
// described in RenderAssetPayload.h, GameObjectTemplate.h, AudioClip.h and DataAsset.h.
class AssetPayload {
public:
    static std::vector<std::uint8_t> EncodeTexture2D(std::uint32_t width, std::uint32_t height,
                                                     std::span<const std::uint8_t> bytes);
    // Throws std::invalid_argument for a texture name longer than 65535 bytes.
    static std::vector<std::uint8_t> EncodeSprite(std::string_view textureName, SpriteRect rect);

    // The rules a bundle's textures and sprites keep, checked by the packer and again on load:
    // a texture is 1 to INT_MAX pixels on each side, and a sprite lies inside its texture.
    static bool IsTextureSize(std::uint32_t width, std::uint32_t height);
    static bool SpriteFits(SpriteRect rect, std::uint32_t textureWidth, std::uint32_t textureHeight);

    // Null (and the reason in whyNot) for a payload that does not fit its kind. A sprite must
    // name a texture of its bundle.
    static std::shared_ptr<Asset> Decode(const std::string& name, const AssetType& type,
                                         std::span<const std::uint8_t> payload, const BundleAssets& bundle,
                                         std::string* whyNot);
};

}  // namespace engine
