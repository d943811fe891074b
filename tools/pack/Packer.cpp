/*
 * Packs a source folder: Pack reads the plan, builds every bundle and the manifest in memory as
 * Output values, checks where they would land, and only then writes. Each Output carries a file's
 * bytes together with the PackedFile entry that describes them, and the version lists are made
 * from those entries. Bundles come first and the manifest last, in the lists as in the returned
 * result. Writing goes through StagedOutput, so files reach their destinations only after all of
 * them are staged.
 */
#include "tools/pack/Packer.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>
#include <map>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/bundle/AssetPayload.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/DataAsset.h"
#include "engine/bundle/RenderAssetPayload.h"
#include "tools/pack/PackError.h"
#include "tools/pack/PackPaths.h"
#include "tools/pack/PackPlan.h"
#include "tools/pack/StagedOutput.h"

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
    // A failed open sets failbit without eofbit, which is what raises the error here; an empty
    // file simply gives no bytes.
    if (!in.eof() && in.fail()) throw PackError(path.string() + ": cannot be read");
    return bytes;
}

engine::SpriteRect spriteRect(const AssetPlan& sprite, const std::map<std::string, const AssetPlan*>& textures,
                              const std::string& where) {
    const auto found = textures.find(sprite.texture);
    if (found == textures.end())
        throw PackError(where + ": sprite '" + sprite.name + "' names no texture '" + sprite.texture + "' of its bundle");
    const AssetPlan& texture = *found->second;
    // Without a rect the sprite covers its texture: {0, 0, 2, 2} for a 2 by 2 one.
    const engine::SpriteRect rect = sprite.rect.value_or(engine::SpriteRect{0, 0, texture.width, texture.height});
    if (!engine::AssetPayload::SpriteFits(rect, texture.width, texture.height)) throw PackError(where + ": sprite '" + sprite.name + "' lies outside texture '" + texture.name + "'");
    return rect;
}

// A payload the engine would refuse is refused here, where the source file can be named. A
// template's components and a data asset's class are read by types the game registers, so only
// their JSON is checked.
Bytes checkedPayload(const AssetPlan& asset, const std::string& where) {
    Bytes bytes = readFile(asset.file);
    std::string why;
    // The decoded result serves only as a test; the file's own bytes are what gets packed.
    if (engine::RenderAssetPayload::Handles(*asset.type) &&
        !engine::RenderAssetPayload::Decode(asset.name, *asset.type, bytes, {}, &why))
        throw PackError(where + ": " + asset.file.filename().string() + ": " + why);
    const bool tree = asset.type == &engine::AssetType::GameObject || asset.type == &engine::AssetType::Scene;
    if (tree && !nlohmann::json::parse(bytes, nullptr, false).is_object())
        throw PackError(where + ": " + asset.file.filename().string() + ": a " +
                        (asset.type == &engine::AssetType::Scene ? "scene" : "template") + " must be a JSON object");
    // IsA instead of an address comparison, so that kinds derived from DataAsset are held to the
    // same shape.
    if (asset.type->IsA(engine::AssetType::DataAsset) && engine::DataAssetClasses::ClassOf(bytes).empty())
        throw PackError(where + ": " + asset.file.filename().string() + ": a data asset must be {\"class\": name, \"fields\": {...}}");
    return bytes;
}

Bytes buildBundle(const BundlePlan& bundle) {
    const std::string where = "bundle '" + bundle.url + "'";
    // Textures are collected in a pass of their own so that a sprite may be listed before its
    // texture. The pointers refer into bundle.assets, which stays unchanged while they are used.
    std::map<std::string, const AssetPlan*> textures;
    for (const AssetPlan& asset : bundle.assets) {
        if (asset.type == &engine::AssetType::Texture2D) textures.emplace(asset.name, &asset);
    }
    engine::BundleWriter writer;
    for (const AssetPlan& asset : bundle.assets) {
        if (asset.type == &engine::AssetType::Sprite) {
            writer.AddSprite(asset.name, asset.texture, spriteRect(asset, textures, where));
        } else if (asset.type == &engine::AssetType::Texture2D) {
            // The plan accepts 0 and values up to 4294967295, so the narrower range is enforced
            // here, before the file is read.
            if (!engine::AssetPayload::IsTextureSize(asset.width, asset.height))
                throw PackError(where + ": texture '" + asset.name + "' must be 1 to 2147483647 pixels on each side");
            writer.AddTexture2D(asset.name, asset.width, asset.height, readFile(asset.file));
        } else if (asset.type == &engine::AssetType::AudioClip) {
            writer.AddAudioClip(asset.name, asset.length);
        } else {
            writer.AddRaw(asset.name, *asset.type, checkedPayload(asset, where));
        }
    }
    // Translating the writer's std::invalid_argument adds the bundle's url and keeps to the
    // PackError that Pack promises its callers.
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
    // The entry must be complete before the next line moves path and bytes away, since the hash
    // and the size are taken from bytes.
    PackedFile entry{path, Md5Hex(bytes), type, std::move(res), static_cast<std::int64_t>(bytes.size())};
    return {std::move(path), std::move(bytes), std::move(entry)};
}

Bytes versionList(const std::vector<Output>& outputs) {
    // ordered_json writes the keys in the order given here; the plain json type would sort them by
    // name, md5 first.
    nlohmann::ordered_json resources = nlohmann::ordered_json::array();
    for (const Output& output : outputs) {
        const PackedFile& e = output.entry;
        resources.push_back({{"path", e.path}, {"md5", e.md5}, {"type", e.type}, {"res", e.res}, {"size", e.size}});
    }
    const std::string text = nlohmann::ordered_json{{"resources", std::move(resources)}}.dump(2) + "\n";
    return {text.begin(), text.end()};
}

constexpr const char* kVersionList = "version.json";
constexpr const char* kVersionList32 = "version_32.json";

// The manifest sits beside the bundles and the version lists, so its name may be none of theirs
// nor the first folder of a bundle url. Bundle urls end in ".bytes", which a platform may not.
void checkPlatform(const std::string& platform, const PackPlan& plan) {
    const bool plain = !platform.empty() && platform.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
                       platform != "." && platform != ".." && !platform.ends_with(".bytes");
    if (!plain) throw PackError("platform '" + platform + "' must be a plain folder name");
    bool collides = platform == kVersionList || platform == kVersionList32;
    for (const BundlePlan& bundle : plan.bundles) {
        // 'ui/atlas.bytes' gives 'ui', which would have to be a folder and the manifest file at
        // once. A url without a slash is compared whole.
        collides = collides || bundle.url.substr(0, bundle.url.find('/')) == platform;
    }
    if (collides) throw PackError("platform '" + platform + "' is also the name of another output");
}

// Nothing written may land in the source folder or replace it: an output folder inside the
// source, or an output file that is the source folder, lies in it or holds it, is refused.
void checkPlaces(const PackOptions& options, const std::vector<Output>& outputs) {
    const fs::path source = Resolved(options.source);
    const auto refuse = [&source](const std::string& what, const fs::path& place) {
        throw PackError(what + " '" + place.string() + "' lies in the source folder '" + source.string() + "'");
    };
    for (const auto& [folder, what] : {std::pair{options.output, "output folder"}, std::pair{options.cdn.value_or(""), "content folder"}}) {
        if (!folder.empty() && IsSameOrInside(folder, source)) refuse(what, folder);
    }
    std::vector<fs::path> targets;
    for (const Output& output : outputs) targets.push_back(options.output / output.path);
    targets.push_back(options.output / kVersionList);
    targets.push_back(options.output / kVersionList32);
    for (const fs::path& target : targets) {
        // Both directions matter: with output 'out', platform 'Android' and source
        // 'out/Android/src', the output folder passes the test above, but the manifest
        // 'out/Android' would take the place of a folder that holds the source.
        if (IsSameOrInside(target, source) || IsSameOrInside(source, target)) refuse("output file", target);
    }
}

}  // namespace

std::string Md5Hex(const std::vector<std::uint8_t>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw PackError("MD5 could not be computed");
    std::string hex;
    // The width of 2 keeps leading zeros: byte 10 becomes '0a', so the result stays at 32 digits.
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// Every file is written to staging folders first and moved into place only once all of them
// are written; the version lists move last, so they never name bundles that are not there.
std::vector<PackedFile> Pack(const PackOptions& options) {
    const PackPlan plan = PackPlan::Read(options.source);
    checkPlatform(options.platform, plan);
    std::vector<Output> outputs;
    for (const BundlePlan& bundle : plan.bundles) {
        outputs.push_back(makeOutput(bundle.url, buildBundle(bundle), bundle.type, bundle.res));
    }
    outputs.push_back(makeOutput(options.platform, buildManifest(plan), 0, options.platform));
    checkPlaces(options, outputs);
    const Bytes list = versionList(outputs);

    // Construction only works out the staging paths; the disk is first written to by Write, after
    // the checks above have passed.
    StagedOutput packed(options.output, "packing");
    // Without a content folder this one stands on the output folder, receives no files and moves
    // nothing in Commit.
    StagedOutput copies(options.cdn.value_or(options.output), "copying");
    for (const Output& output : outputs) packed.Write(output.path, output.bytes);
    // Written last because Commit keeps the order of writing, which puts the lists after the files
    // they name.
    packed.Write(kVersionList, list);
    packed.Write(kVersionList32, list);
    if (options.cdn) {
        // A res of 'ui_atlas' becomes 'ui_atlas.' plus 32 hexadecimal digits, so changed content
        // gets a name of its own.
        for (const Output& output : outputs) copies.Write(output.entry.res + "." + output.entry.md5, output.bytes);
    }
    // The content copies go first, so they are in place by the time the version lists arrive.
    StagedOutput::Commit({&copies, &packed});
    std::vector<PackedFile> entries;
    for (Output& output : outputs) entries.push_back(std::move(output.entry));
    return entries;
}

}  // namespace vqrpack
