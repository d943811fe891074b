/*
 * Converts between stored payload bytes and asset objects. Decode chooses a decoder by the asset's
 * kind; textures, sprites and manifests are handled here and other structured kinds by their own
 * classes. A sprite's decoder asks the bundle for its texture, which may set off another decode
 * before the first one ends. Failures come back as null with a reason for the caller to log. The
 * encoders write fields in the order the decoders read them, so each pair must change together.
 */
#include "engine/bundle/AssetPayload.h"

#include <limits>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/DataAsset.h"
#include "engine/bundle/LittleEndian.h"
#include "engine/bundle/RenderAssetPayload.h"
#include "engine/bundle/SceneAsset.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/pipeline/PipelineAssetPayload.h"
#include "engine/templates/GameObjectTemplate.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::shared_ptr<Asset> decodeTexture(const std::string& name, std::span<const std::uint8_t> payload,
                                     std::string* whyNot) {
    ByteReader reader(payload);
    const auto width = reader.U32();
    const auto height = reader.U32();
    // The optionals are tested before they are dereferenced, so a payload too short for both
    // numbers is refused like one with a zero side.
    if (!width || !height || !AssetPayload::IsTextureSize(*width, *height)) {
        if (whyNot) *whyNot = "texture payload has no valid size";
        return nullptr;
    }
    const auto rest = reader.Rest();
    return std::make_shared<engine::Texture2D>(name, static_cast<int>(*width), static_cast<int>(*height),
                                               Bytes(rest.begin(), rest.end()));
}

std::shared_ptr<Asset> decodeSprite(const std::string& name, std::span<const std::uint8_t> payload,
                                    const BundleAssets& bundle, std::string* whyNot) {
    ByteReader reader(payload);
    const auto texture = reader.ShortString();
    // Each declarator is evaluated in turn, so the four numbers are read in the order written.
    // They must not become arguments of one function call, where the order is not fixed.
    const auto x = reader.U32(), y = reader.U32(), width = reader.U32(), height = reader.U32();
    // Bytes left over after the rect make the payload invalid as well.
    if (!texture || !x || !y || !width || !height || reader.remaining() != 0) {
        if (whyNot) *whyNot = "sprite payload is not a texture name and a rect";
        return nullptr;
    }
    const std::shared_ptr<Asset> found = bundle.find ? bundle.find(*texture, AssetType::Texture2D) : nullptr;
    // The cast of a null pointer gives null, so a bundle without a find callback, an unknown name
    // and an asset of another class all end in the same refusal.
    auto* image = dynamic_cast<Texture2D*>(found.get());
    if (!image) {
        if (whyNot) *whyNot = "sprite names no texture '" + *texture + "' of its bundle";
        return nullptr;
    }
    const SpriteRect rect{*x, *y, *width, *height};
    if (!AssetPayload::SpriteFits(rect, static_cast<std::uint32_t>(image->width()), static_cast<std::uint32_t>(image->height()))) {
        if (whyNot) *whyNot = "sprite lies outside texture '" + *texture + "'";
        return nullptr;
    }
    return std::make_shared<engine::Sprite>(name, Ref<Texture2D>(image), rect);
}

std::shared_ptr<Asset> decodeManifest(const std::string& name, std::span<const std::uint8_t> payload,
                                      std::string* whyNot) {
    // The view borrows the payload bytes for the parse; the graph holds its own copies of the
    // strings.
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    auto graph = AssetBundleManifest::Parse(text, whyNot);
    if (!graph) return nullptr;
    return std::make_shared<AssetBundleManifest>(name, std::move(*graph));
}

}  // namespace

bool AssetPayload::IsTextureSize(std::uint32_t width, std::uint32_t height) {
    // Texture2D keeps its sides as int, so a larger unsigned value would not survive the
    // conversion.
    constexpr auto kMaxSide = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

// Written so that no sum can overflow.
bool AssetPayload::SpriteFits(SpriteRect rect, std::uint32_t textureWidth, std::uint32_t textureHeight) {
    // Each position is tested before it is subtracted, since the unsigned difference would wrap
    // otherwise. In a texture 100 wide, x 90 with width 10 fits and width 11 does not. An x of
    // 4294967295 with width 2 would add up to 1, but fails the first test. An empty rect on the
    // far edge, x 100 with width 0, fits.
    return rect.x <= textureWidth && rect.width <= textureWidth - rect.x && rect.y <= textureHeight &&
           rect.height <= textureHeight - rect.y;
}

std::vector<std::uint8_t> AssetPayload::EncodeTexture2D(std::uint32_t width, std::uint32_t height,
                                                        std::span<const std::uint8_t> bytes) {
    ByteWriter out;
    out.U32(width);
    out.U32(height);
    out.Bytes(bytes);
    return std::move(out.buffer());
}

std::vector<std::uint8_t> AssetPayload::EncodeSprite(std::string_view textureName, SpriteRect rect) {
    // The longest name accepted is 65535 bytes; the check comes before anything is written.
    if (textureName.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::invalid_argument("sprite texture name too long");
    ByteWriter out;
    // The rect is written untested, as the texture's size is not known here; decodeSprite compares
    // the two.
    out.ShortString(textureName);
    out.U32(rect.x);
    out.U32(rect.y);
    out.U32(rect.width);
    out.U32(rect.height);
    return std::move(out.buffer());
}

std::shared_ptr<Asset> AssetPayload::Decode(const std::string& name, const AssetType& type,
                                            std::span<const std::uint8_t> payload, const BundleAssets& bundle,
                                            std::string* whyNot) {
    // Comparing addresses matches exactly this kind and none below it, and relies on there being
    // one AssetType object for each kind.
    if (&type == &AssetType::TextAsset) return std::make_shared<TextAsset>(name, Bytes(payload.begin(), payload.end()));
    if (&type == &AssetType::Texture2D) return decodeTexture(name, payload, whyNot);
    if (&type == &AssetType::Sprite) return decodeSprite(name, payload, bundle, whyNot);
    if (&type == &AssetType::SpriteAtlas) return SpriteAtlas::Decode(name, payload, bundle, whyNot);
    if (&type == &AssetType::AssetBundleManifest) return decodeManifest(name, payload, whyNot);
    if (RenderAssetPayload::Handles(type)) return RenderAssetPayload::Decode(name, type, payload, bundle, whyNot);
    if (PipelineAssetPayload::Handles(type)) return PipelineAssetPayload::Decode(name, type, payload, whyNot);
    if (&type == &AssetType::AudioClip) return AudioClip::Decode(name, payload, whyNot);
    if (&type == &AssetType::GameObject) return GameObjectTemplate::Decode(name, payload, bundle.find, whyNot);
    // Tested with IsA because a data asset's kind may be one derived from DataAsset, which an
    // address comparison would miss.
    if (type.IsA(AssetType::DataAsset)) return DataAssetClasses::Decode(name, payload, bundle, whyNot);
    if (&type == &AssetType::Scene) return SceneAsset::Decode(name, payload, bundle.find, whyNot);
    // These must be refused before the last line, which would otherwise accept them as raw bytes.
    if (&type == &AssetType::AssetBundle || &type == &AssetType::Object || &type == &AssetType::Texture) {
        if (whyNot) *whyNot = "kind " + std::string(type.name()) + " cannot be stored in a bundle";
        return nullptr;
    }
    // Kinds without a decoder keep a copy of their bytes. RawAsset stores a reference to the kind,
    // which therefore has to outlive the asset.
    return std::make_shared<RawAsset>(name, type, Bytes(payload.begin(), payload.end()));
}

}  // namespace engine
