/*
 * Opens bundle files and hands out their assets, decoding each on demand. Opening reads the whole
 * file, has its table of entries parsed and keeps both in the bundle object. Requests pick entries
 * by name and kind and go through Instance, which decodes an entry, keeps the result and may be
 * entered again when one payload refers to another. Two process-wide lists record the paths read
 * and the bundles still open. Unloading ends all this: later requests find nothing.
 */
#include "engine/bundle/AssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/bundle/AsciiLower.h"
#include "engine/bundle/AssetPayload.h"
#include "engine/bundle/BundleFile.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

// The live list holds plain pointers and owns nothing, so a bundle has to take itself out, in
// Unload or else in its destructor.
struct Counters {
    std::vector<std::string> opened;
    std::vector<AssetBundle*> live;
};

// Never destroyed: bundles still held by static owners are freed after other statics at exit.
Counters& counters() {
    static Counters* value = new Counters;
    return *value;
}

void reportFailure(const std::string& path, const std::string& why) {
    Debug::LogError("AssetBundle: cannot open '" + path + "': " + why);
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    Counters& count = counters();
    // Recorded before the read, so that failed attempts count too.
    count.opened.push_back(path);
    std::string why;
    auto bytes = BundleFile::Read(path, &why);
    if (!bytes) {
        reportFailure(path, why);
        return nullptr;
    }
    auto entries = BundleFormat::Read(*bytes, &why);
    if (!entries) {
        reportFailure(path, why);
        return nullptr;
    }
    return std::make_shared<AssetBundle>(Token{}, path, std::move(*bytes), std::move(*entries));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    return std::make_shared<AssetBundleCreateRequest>(path);
}

AssetBundle::AssetBundle(Token, std::string path, std::vector<std::uint8_t> bytes,
                         std::vector<BundleFormat::Entry> entries)
    : path_(std::move(path)), bytes_(std::move(bytes)), entries_(std::move(entries)) {
    setName(std::filesystem::path(path_).filename().string());
    counters().live.push_back(this);
}

AssetBundle::~AssetBundle() {
    // An unloaded bundle has already left the live list.
    if (!unloaded_) std::erase(counters().live, this);
}

std::shared_ptr<Asset> AssetBundle::Instance(std::size_t index) {
    // An asset destroyed on its own while the bundle is open is decoded afresh here, giving a new
    // object in the same slot.
    if (IsAlive(loaded_[index].get())) return loaded_[index];
    const BundleFormat::Entry& entry = entries_[index];
    // Payloads that refer to one another in a ring would decode forever; the ring is cut here.
    if (!decoding_.insert(index).second) {
        Debug::LogError("AssetBundle '" + name() + "': asset '" + entry.name + "' refers back to itself");
        return nullptr;
    }
    // The callbacks lead back into Instance for other entries while this one is still marked as
    // decoding.
    const BundleAssets bundle{
        [this](const std::string& other, const AssetType& kind) { return LoadAsset(other, kind); },
        [this](const AssetType& kind) { return LoadAllAssets(kind); },
    };
    std::string why;
    auto asset = AssetPayload::Decode(entry.name, *entry.type, {bytes_.data() + entry.offset, entry.size}, bundle, &why);
    // The mark goes whether or not decoding succeeded; otherwise a later request would be reported
    // as a ring.
    decoding_.erase(index);
    if (!asset) Debug::LogError("AssetBundle '" + name() + "': asset '" + entry.name + "' does not decode: " + why);
    // A failure stores null, so the next request tries to decode again and logs again.
    loaded_[index] = asset;
    return asset;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, const AssetType& type) {
    if (unloaded_) return nullptr;
    // Just the requested name is folded; the table's names are compared as they stand and must
    // already be lower case.
    const std::string wanted = AsciiLower(name);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // One name may belong to several kinds: with a texture and a sprite both called "icon",
        // asking for a sprite passes over the texture. The first match decides, even if it then
        // fails to decode.
        if (entries_[i].name == wanted && entries_[i].type->IsA(type)) return Instance(i);
    }
    return nullptr;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets(const AssetType& type) {
    std::vector<std::shared_ptr<Asset>> assets;
    if (unloaded_) return assets;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].type->IsA(type)) continue;
        // Assets that fail to decode are left out, so the result holds no nulls but may be shorter
        // than the number of matching entries.
        if (auto asset = Instance(i)) assets.push_back(std::move(asset));
    }
    return assets;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, const AssetType& type) {
    // shared_from_this needs the bundle to be owned by a shared pointer. The request keeps a weak
    // one, so waiting for it does not hold the bundle in memory.
    return std::make_shared<AssetBundleRequest>(
        std::static_pointer_cast<AssetBundle>(shared_from_this()), std::string(name), type, false);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(const AssetType& type) {
    return std::make_shared<AssetBundleRequest>(std::static_pointer_cast<AssetBundle>(shared_from_this()), "", type,
                                                true);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& entry : entries_) {
        // A name shared by several kinds is listed once, at its first place in the table.
        if (seen.insert(entry.name).second) names.push_back(entry.name);
    }
    return names;
}

bool AssetBundle::Contains(std::string_view name) const {
    const std::string wanted = AsciiLower(name);
    return !unloaded_ && std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.name == wanted; });
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloaded_) return;
    // Set before anything is destroyed, so a repeated call returns at once and requests made
    // meanwhile find nothing.
    unloaded_ = true;
    std::erase(counters().live, this);
    MarkDestroyed();
    if (unloadAllLoadedObjects) {
        for (auto& [index, asset] : loaded_) Object::Destroy(asset.get());
    }
    // Cleared after the loop, because the map's shared pointers keep the assets in memory while
    // they are being destroyed.
    loaded_.clear();
    bytes_ = {};
    entries_.clear();
}

int AssetBundle::OpenCount() { return static_cast<int>(counters().opened.size()); }

int AssetBundle::OpenCount(const std::string& path) {
    const auto& opened = counters().opened;
    // Paths are compared as exact text, so two spellings of one file are counted apart.
    return static_cast<int>(std::count(opened.begin(), opened.end(), path));
}

const std::vector<std::string>& AssetBundle::OpenedPaths() { return counters().opened; }

void AssetBundle::ResetOpenCounts() { counters().opened.clear(); }

int AssetBundle::LoadedCount() { return static_cast<int>(counters().live.size()); }
const std::vector<AssetBundle*>& AssetBundle::GetAllLoadedAssetBundles() { return counters().live; }

void AssetBundleRequest::Finish() {
    const std::shared_ptr<AssetBundle> bundle = bundle_.lock();
    // If the bundle has been freed the request still finishes, with an empty result.
    if (!bundle) return;
    if (all_) {
        assets_ = bundle->LoadAllAssets(type_);
    } else if (auto found = bundle->LoadAsset(name_, type_)) {
        assets_.push_back(std::move(found));
    }
}

}  // namespace engine
