/*
 * Collects assets in memory and writes them out as one bundle. The typed adders turn their
 * arguments into payload bytes and pass them to Add, which lower-cases the name and appends to a
 * shared list. Encode hands that list to BundleFormat, where empty names and duplicates are
 * caught, so such mistakes surface there and not when the asset is added.
 */
#include "engine/bundle/BundleWriter.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/bundle/AssetPayload.h"
#include "engine/bundle/AsciiLower.h"

namespace engine {
namespace {

// Compares identity, not ancestry: Texture itself is refused, but Texture2D below it is allowed.
bool isGroupingKind(const AssetType& type) {
    return &type == &AssetType::Object || &type == &AssetType::Texture || &type == &AssetType::AssetBundle;
}

}  // namespace

BundleWriter& BundleWriter::Add(std::string_view name, const AssetType& type, std::vector<std::uint8_t> payload) {
    // Lower-casing makes "Icon" and "icon" the same name, so adding both with one kind makes
    // Encode throw. The kind is kept by address.
    assets_.push_back({AsciiLower(name), &type, std::move(payload)});
    return *this;
}

BundleWriter& BundleWriter::AddText(std::string_view name, std::string_view text) {
    return Add(name, AssetType::TextAsset, {text.begin(), text.end()});
}

BundleWriter& BundleWriter::AddTexture2D(std::string_view name, std::uint32_t width, std::uint32_t height,
                                         std::span<const std::uint8_t> bytes) {
    return Add(name, AssetType::Texture2D, AssetPayload::EncodeTexture2D(width, height, bytes));
}

BundleWriter& BundleWriter::AddSprite(std::string_view name, std::string_view textureName, SpriteRect rect) {
    // The texture's name is lowered just as Add lowers it for the texture itself; otherwise a
    // sprite naming "Hero" would not match the stored "hero".
    return Add(name, AssetType::Sprite, AssetPayload::EncodeSprite(AsciiLower(textureName), rect));
}

BundleWriter& BundleWriter::AddAudioClip(std::string_view name, double lengthSeconds) {
    return Add(name, AssetType::AudioClip, AudioClip::EncodePayload(lengthSeconds));
}

BundleWriter& BundleWriter::AddRaw(std::string_view name, const AssetType& type, std::span<const std::uint8_t> bytes) {
    if (isGroupingKind(type)) throw std::invalid_argument("a bundle cannot hold an asset of kind " + std::string(type.name()));
    return Add(name, type, {bytes.begin(), bytes.end()});
}

BundleWriter& BundleWriter::AddManifest(const AssetBundleManifest::Graph& bundles) {
    const std::string text = AssetBundleManifest::Encode(bundles);
    // The manifest goes in under a fixed name, so adding a second one makes Encode throw.
    return Add(AssetBundleManifest::kAssetName, AssetType::AssetBundleManifest, {text.begin(), text.end()});
}

std::vector<std::uint8_t> BundleWriter::Encode() const { return BundleFormat::Write(assets_); }

void BundleWriter::WriteTo(const std::filesystem::path& path) const {
    // Encoding comes first, so a rejected asset throws before an existing file is truncated.
    const std::vector<std::uint8_t> bytes = Encode();
    std::error_code error;
    // The error is not tested here: if the directory is missing, opening the file fails and the
    // check at the end throws.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also sees a failure in the last write.
    out.close();
    if (!out) throw std::runtime_error("cannot write bundle " + path.string());
}

}  // namespace engine
