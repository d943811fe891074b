#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/BundleFormat.h"

namespace engine {

// Builds a bundle file. Names are stored lower-cased, as bundles look them up.
class BundleWriter {
public:
    BundleWriter& AddText(std::string_view name, std::string_view text);
    BundleWriter& AddTexture2D(std::string_view name, std::uint32_t width, std::uint32_t height,
                               std::span<const std::uint8_t> bytes);
    // The texture is named as it is in this bundle.
    BundleWriter& AddSprite(std::string_view name, std::string_view textureName, SpriteRect rect);
    // Throws std::invalid_argument for a length that is not a positive number of seconds.
    BundleWriter& AddAudioClip(std::string_view name, double lengthSeconds);
    // Any other kind a bundle can hold, kept as bytes. Throws std::invalid_argument for the kinds
    // that only group others (Object, Texture) and for bundles themselves.
    BundleWriter& AddRaw(std::string_view name, const AssetType& type, std::span<const std::uint8_t> bytes);
    BundleWriter& AddManifest(const AssetBundleManifest::Graph& bundles);

    // Throws std::invalid_argument as BundleFormat::Write does.
    std::vector<std::uint8_t> Encode() const;
    // Creates the folder; throws std::runtime_error when the file cannot be written.
    void WriteTo(const std::filesystem::path& path) const;

private:
    BundleWriter& Add(std::string_view name, const AssetType& type, std::vector<std::uint8_t> payload);
    std::vector<BundleFormat::Source> assets_;
};

}  // namespace engine
