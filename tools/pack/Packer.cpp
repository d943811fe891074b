#include "tools/pack/Packer.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/DataAsset.h"
#include "engine/bundle/RenderAssetPayload.h"
#include "tools/pack/PackError.h"
#include "tools/pack/PackPlan.h"

namespace vqrpack {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Output {
    std::string path;  // relative to the output folder
    Bytes bytes;
    PackedFile entry;
};

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) throw PackError(path.string() + ": cannot be read");
    return bytes;
}

// Through a temporary file and a rename, so a failed run never leaves half a file behind.
void writeFile(const fs::path& path, const Bytes& bytes) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw PackError(path.string() + ": cannot be written");
    }
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        throw PackError(path.string() + ": cannot be written");
    }
}

engine::SpriteRect spriteRect(const AssetPlan& sprite, const std::map<std::string, const AssetPlan*>& textures,
                              const std::string& where) {
    const auto found = textures.find(sprite.texture);
    if (found == textures.end())
        throw PackError(where + ": sprite '" + sprite.name + "' names no texture '" + sprite.texture + "' of its bundle");
    const AssetPlan& texture = *found->second;
    const engine::SpriteRect rect = sprite.rect.value_or(engine::SpriteRect{0, 0, texture.width, texture.height});
    const bool fits = rect.x <= texture.width && rect.width <= texture.width - rect.x && rect.y <= texture.height &&
                      rect.height <= texture.height - rect.y;
    if (!fits) throw PackError(where + ": sprite '" + sprite.name + "' lies outside texture '" + texture.name + "'");
    return rect;
}

// A payload the engine would refuse is refused here, where the source file can be named. A
// template's components and a data asset's class are read by types the game registers, so only
// their JSON is checked.
Bytes checkedPayload(const AssetPlan& asset, const std::string& where) {
    Bytes bytes = readFile(asset.file);
    std::string why;
    if (engine::RenderAssetPayload::Handles(*asset.type) &&
        !engine::RenderAssetPayload::Decode(asset.name, *asset.type, bytes, {}, &why))
        throw PackError(where + ": " + asset.file.filename().string() + ": " + why);
    if (asset.type == &engine::AssetType::GameObject && !nlohmann::json::parse(bytes, nullptr, false).is_object())
        throw PackError(where + ": " + asset.file.filename().string() + ": a template must be a JSON object");
    if (asset.type == &engine::AssetType::DataAsset && engine::DataAssetClasses::ClassOf(bytes).empty())
        throw PackError(where + ": " + asset.file.filename().string() + ": a data asset must be {\"class\": name, \"fields\": {...}}");
    return bytes;
}

Bytes buildBundle(const BundlePlan& bundle) {
    const std::string where = "bundle '" + bundle.url + "'";
    std::map<std::string, const AssetPlan*> textures;
    for (const AssetPlan& asset : bundle.assets) {
        if (asset.type == &engine::AssetType::Texture2D) textures.emplace(asset.name, &asset);
    }
    engine::BundleWriter writer;
    for (const AssetPlan& asset : bundle.assets) {
        if (asset.type == &engine::AssetType::Sprite) {
            writer.AddSprite(asset.name, asset.texture, spriteRect(asset, textures, where));
        } else if (asset.type == &engine::AssetType::Texture2D) {
            writer.AddTexture2D(asset.name, asset.width, asset.height, readFile(asset.file));
        } else if (asset.type == &engine::AssetType::AudioClip) {
            writer.AddAudioClip(asset.name, asset.length);
        } else {
            writer.AddRaw(asset.name, *asset.type, checkedPayload(asset, where));
        }
    }
    try {
        return writer.Encode();
    } catch (const std::invalid_argument& error) {
        throw PackError(where + ": " + error.what());
    }
}

Bytes buildManifest(const PackPlan& plan) {
    engine::AssetBundleManifest::Graph graph;
    for (const BundlePlan& bundle : plan.bundles) graph.emplace_back(bundle.url, bundle.dependencies);
    return engine::BundleWriter().AddManifest(graph).Encode();
}

Output makeOutput(std::string path, Bytes bytes, std::int32_t type, std::string res) {
    PackedFile entry{path, Md5Hex(bytes), type, std::move(res), static_cast<std::int64_t>(bytes.size())};
    return {std::move(path), std::move(bytes), std::move(entry)};
}

Bytes versionList(const std::vector<Output>& outputs) {
    nlohmann::ordered_json resources = nlohmann::ordered_json::array();
    for (const Output& output : outputs) {
        const PackedFile& e = output.entry;
        resources.push_back({{"path", e.path}, {"md5", e.md5}, {"type", e.type}, {"res", e.res}, {"size", e.size}});
    }
    const std::string text = nlohmann::ordered_json{{"resources", std::move(resources)}}.dump(2) + "\n";
    return {text.begin(), text.end()};
}

// Bundle urls end in ".bytes", so a plain name without that extension never collides with one.
void checkPlatform(const std::string& platform) {
    const bool plain = !platform.empty() && platform.find_first_of("/\\") == std::string::npos && platform != "." &&
                       platform != ".." && !platform.ends_with(".bytes");
    if (!plain) throw PackError("platform '" + platform + "' must be a plain folder name");
}

}  // namespace

std::string Md5Hex(const std::vector<std::uint8_t>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw PackError("MD5 could not be computed");
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

std::vector<PackedFile> Pack(const PackOptions& options) {
    const PackPlan plan = PackPlan::Read(options.source);
    checkPlatform(options.platform);
    std::vector<Output> outputs;
    for (const BundlePlan& bundle : plan.bundles) {
        outputs.push_back(makeOutput(bundle.url, buildBundle(bundle), bundle.type, bundle.res));
    }
    outputs.push_back(makeOutput(options.platform, buildManifest(plan), 0, options.platform));
    const Bytes list = versionList(outputs);

    for (const Output& output : outputs) writeFile(options.output / output.path, output.bytes);
    writeFile(options.output / "version.json", list);
    writeFile(options.output / "version_32.json", list);
    if (options.cdn) {
        for (const Output& output : outputs) writeFile(*options.cdn / (output.entry.res + "." + output.entry.md5), output.bytes);
    }
    std::vector<PackedFile> entries;
    for (Output& output : outputs) entries.push_back(std::move(output.entry));
    return entries;
}

}  // namespace vqrpack
