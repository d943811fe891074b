/*
 * Turns a source folder's bundles.json into a PackPlan and stops at the first problem with a
 * PackError. Read parses the JSON and hands each bundle node to readBundle, which calls readAsset
 * for its assets; the where string travels down with them so that a message can name the bundle.
 * What one node shows is checked on the way, what spans bundles in checkGraph at the end. Texture
 * sizes, sprite areas and payloads are judged later, when the bundles are built.
 */
#include "tools/pack/PackPlan.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/bundle/AsciiLower.h"
#include "tools/pack/PackError.h"
#include "tools/pack/PackPaths.h"

namespace vqrpack {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw PackError(std::string(PackPlan::kFileName) + ": " + where + ": " + what);
}

// Segments must be names: nothing empty, ".", ".." or absolute, no backslash or zero byte.
bool isCleanRelative(const std::string& path) {
    // The explicit length 2 keeps the zero byte in the search set; a plain literal would end at it
    // and leave only the backslash.
    if (path.empty() || path.front() == '/' || path.find_first_of(std::string("\\\0", 2)) != std::string::npos)
        return false;
    std::stringstream segments(path);
    std::string segment;
    std::size_t count = 0;
    while (std::getline(segments, segment, '/')) {
        if (segment.empty() || segment == "." || segment == "..") return false;
        ++count;
    }
    // getline yields no empty segment after a final slash: 'ui/' splits into 'ui' alone, passes
    // the loop and is caught here.
    return count > 0 && path.back() != '/';
}

bool isLowerCase(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Null means absent; a member holding JSON null comes back as a pointer and fails the caller's
// type check. The pointer refers into node, which must outlive it.
const Json* member(const Json& node, const char* name) {
    const auto found = node.find(name);
    return found == node.end() ? nullptr : &*found;
}

// An absent optional member gives an empty string, while a present one must be non-empty, so
// callers can take an empty result as absent.
std::string stringMember(const Json& node, const char* name, const std::string& where, bool required) {
    const Json* value = member(node, name);
    if (value == nullptr) {
        if (required) fail(where, std::string("\"") + name + "\" is missing");
        return {};
    }
    if (!value->is_string() || value->get_ref<const std::string&>().empty())
        fail(where, std::string("\"") + name + "\" must be a non-empty string");
    return value->get<std::string>();
}

std::uint32_t unsignedValue(const Json& value, const std::string& where, const char* name) {
    // An integer above the signed 64-bit range turns negative in this conversion and is refused
    // with the negative ones; 2.0 is stored as floating point and refused too.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
        value.get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max())
        fail(where, std::string("\"") + name + "\" must be a whole number from 0 to 4294967295");
    return static_cast<std::uint32_t>(value.get<std::int64_t>());
}

// Whether a symbolic link on the way leads out of the folder.
bool leavesFolder(const fs::path& folder, const fs::path& path) { return !IsSameOrInside(path, folder); }

fs::path sourceFile(const fs::path& folder, const std::string& file, const std::string& where) {
    if (!isCleanRelative(file)) fail(where, "file '" + file + "' must be a relative path inside the source folder");
    const fs::path path = folder / file;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) fail(where, "file '" + file + "' does not exist");
    // A link to a regular file passes the test above, so this one resolves it and compares the
    // real place with the folder.
    if (leavesFolder(folder, path)) fail(where, "file '" + file + "' is a link that leads out of the source folder");
    return path;
}

const engine::AssetType& assetKind(const std::string& name, const std::string& where) {
    const engine::AssetType* kind = engine::AssetType::Find(name);
    // Types are told apart by address, here and in the packer; readAsset keeps the address of the
    // type returned here.
    const bool grouping = kind == &engine::AssetType::Object || kind == &engine::AssetType::Texture;
    if (kind == nullptr || grouping || kind == &engine::AssetType::AssetBundle ||
        kind == &engine::AssetType::AssetBundleManifest)
        fail(where, "asset type '" + name + "' cannot be packed");
    return *kind;
}

double clipLength(const Json& node, const std::string& where) {
    const Json* length = member(node, "length");
    if (length == nullptr || !length->is_number() || !std::isfinite(length->get<double>()) || length->get<double>() <= 0)
        fail(where, "an audio clip needs \"length\", a positive number of seconds");
    return length->get<double>();
}

engine::SpriteRect readRect(const Json& node, const std::string& where) {
    // Only shape and number range are checked: the texture may be listed after the sprite, so the
    // fit is tested when the bundle is built.
    if (!node.is_array() || node.size() != 4) fail(where, "\"rect\" must be [x, y, width, height]");
    return {unsignedValue(node[0], where, "rect"), unsignedValue(node[1], where, "rect"),
            unsignedValue(node[2], where, "rect"), unsignedValue(node[3], where, "rect")};
}

AssetPlan readAsset(const Json& node, const fs::path& folder, const std::string& where) {
    if (!node.is_object()) fail(where, "an asset must be an object");
    AssetPlan asset;
    asset.type = &assetKind(stringMember(node, "type", where, true), where);
    const bool sprite = asset.type == &engine::AssetType::Sprite;
    const bool clip = asset.type == &engine::AssetType::AudioClip;
    // An audio clip's "file" member is not looked at; a sprite's is optional, and the other kinds
    // require one.
    const std::string file = clip ? std::string() : stringMember(node, "file", where, !sprite);
    if (!file.empty()) asset.file = sourceFile(folder, file, where);
    asset.name = engine::AsciiLower(stringMember(node, "name", where, file.empty()));
    // 'ui/Atlas.rgba' without a name becomes 'atlas'.
    if (asset.name.empty()) asset.name = engine::AsciiLower(fs::path(file).stem().string());
    if (asset.type == &engine::AssetType::Texture2D) {
        const Json* width = member(node, "width");
        const Json* height = member(node, "height");
        if (width == nullptr || height == nullptr) fail(where, "a texture needs \"width\" and \"height\"");
        asset.width = unsignedValue(*width, where, "width");
        asset.height = unsignedValue(*height, where, "height");
    }
    if (clip) asset.length = clipLength(node, where);
    if (sprite) {
        // Lower-cased like the asset names, so the later lookup among the bundle's textures can
        // match.
        asset.texture = engine::AsciiLower(stringMember(node, "texture", where, true));
        if (const Json* rect = member(node, "rect")) asset.rect = readRect(*rect, where);
    }
    return asset;
}

std::vector<std::string> readDependencies(const Json& node, const std::string& where) {
    std::vector<std::string> dependencies;
    const Json* list = member(node, "dependencies");
    if (list == nullptr) return dependencies;
    if (!list->is_array()) fail(where, "\"dependencies\" must be an array of bundle urls");
    for (const Json& item : *list) {
        if (!item.is_string()) fail(where, "\"dependencies\" must be an array of bundle urls");
        const std::string url = item.get<std::string>();
        // Only repeats are caught here; whether the url names a bundle waits for checkGraph, as
        // that bundle may come later.
        if (std::find(dependencies.begin(), dependencies.end(), url) != dependencies.end())
            fail(where, "dependency '" + url + "' is listed twice");
        dependencies.push_back(url);
    }
    return dependencies;
}

std::int32_t readType(const Json& node, const std::string& where) {
    const Json* type = member(node, "type");
    if (type == nullptr) return 0;
    if (!type->is_number_integer() || type->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        type->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
        fail(where, "\"type\" must be a whole number");
    return static_cast<std::int32_t>(type->get<std::int64_t>());
}

BundlePlan readBundle(const Json& node, const fs::path& folder, std::size_t index) {
    // Until the url is read, messages name the bundle by its position, counted from 1.
    std::string where = "bundle " + std::to_string(index + 1);
    if (!node.is_object()) fail(where, "a bundle must be an object");
    BundlePlan bundle;
    bundle.url = stringMember(node, "url", where, true);
    where = "bundle '" + bundle.url + "'";
    // The url is also the file's path below the output folder, so '..' or an absolute path would
    // write elsewhere.
    if (!isCleanRelative(bundle.url) || !isLowerCase(bundle.url) || !bundle.url.ends_with(".bytes"))
        fail(where, "a bundle url must be a lower-case relative path ending in \".bytes\"");
    bundle.type = readType(node, where);
    bundle.res = stringMember(node, "res", where, false);
    if (bundle.res.empty()) bundle.res = bundle.url;
    if (!isCleanRelative(bundle.res)) fail(where, "\"res\" must be a relative path");
    bundle.dependencies = readDependencies(node, where);
    const Json* assets = member(node, "assets");
    if (assets != nullptr && !assets->is_array()) fail(where, "\"assets\" must be an array");
    if (assets != nullptr) {
        for (const Json& asset : *assets) bundle.assets.push_back(readAsset(asset, folder, where));
    }
    return bundle;
}

Json readJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PackError(file.string() + ": cannot be read");
    // With exceptions off, a syntax error gives a discarded value, reported below like a root that
    // is not an object.
    Json root = Json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw PackError(file.string() + ": not a JSON object");
    return root;
}

// Two passes, since every url must be known before a dependency can be judged: a bundle may depend
// on one listed after it.
void checkGraph(const PackPlan& plan) {
    std::set<std::string> urls;
    for (const BundlePlan& bundle : plan.bundles) {
        if (!urls.insert(bundle.url).second) fail("bundle '" + bundle.url + "'", "listed twice");
    }
    for (const BundlePlan& bundle : plan.bundles) {
        for (const std::string& dependency : bundle.dependencies) {
            if (!urls.contains(dependency))
                fail("bundle '" + bundle.url + "'", "dependency '" + dependency + "' is not a bundle of this file");
        }
    }
}

}  // namespace

PackPlan PackPlan::Read(const fs::path& sourceFolder) {
    std::error_code error;
    if (!fs::is_directory(sourceFolder, error)) throw PackError(sourceFolder.string() + ": not a folder");
    // sourceFile gives asset files this check; the JSON file needs its own before it is opened. A
    // missing file resolves inside the folder, passes, and is reported by readJson.
    if (leavesFolder(sourceFolder, sourceFolder / kFileName))
        throw PackError((sourceFolder / kFileName).string() + ": a link that leads out of the source folder");
    const Json root = readJson(sourceFolder / kFileName);
    const Json* bundles = member(root, "bundles");
    if (bundles == nullptr || !bundles->is_array()) fail("top level", "\"bundles\" must be an array");
    PackPlan plan;
    for (std::size_t i = 0; i < bundles->size(); ++i) plan.bundles.push_back(readBundle((*bundles)[i], sourceFolder, i));
    checkGraph(plan);
    return plan;
}

}  // namespace vqrpack
