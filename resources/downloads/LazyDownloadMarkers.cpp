/*
 * Turns a version-list entry into a stored setting if its type has a prefix. Both SetLazyDownload
 * overloads end in store, which asks KeyOf for the key and takes an empty one as a refusal.
 * prefixOf is the single table of lazy kinds, so IsLazyType, KeyOf and store all follow a case
 * added there.
 */
#include "resources/downloads/LazyDownloadMarkers.h"

#include "core/JsonUtils.h"
#include "core/VQRDef.h"
#include "engine/services/PlayerPrefs.h"

namespace {

const char* prefixOf(std::int32_t type) {
    switch (type) {
        case LazyDownloadMarkers::kLuaType: return VQRDef::LazyLuaDownloadPrefix;
        case LazyDownloadMarkers::kLz4Type: return VQRDef::LazyLz4DownloadPrefix;
        case LazyDownloadMarkers::kWebType: return VQRDef::LazyWebDownloadPrefix;
        default: return nullptr;
    }
}

// Takes the marker by value because it overwrites "version" in it; the caller's entry keeps its
// own.
bool store(std::int32_t type, const std::string& path, const std::string& version, nlohmann::ordered_json marker) {
    const std::string key = LazyDownloadMarkers::KeyOf(type, path);
    if (key.empty()) return false;
    marker["version"] = version;
    engine::PlayerPrefs::SetString(key, JsonUtils::Encode(marker));
    return true;
}

}  // namespace

bool LazyDownloadMarkers::IsLazyType(std::int32_t type) { return prefixOf(type) != nullptr; }

std::string LazyDownloadMarkers::KeyOf(std::int32_t type, std::string_view path) {
    const char* prefix = prefixOf(type);
    return prefix ? std::string(prefix).append(path) : std::string();
}

bool LazyDownloadMarkers::SetLazyDownload(const std::string& version, const VersionEntry& entry) {
    if (entry.json.is_object()) return store(entry.type, entry.path, version, entry.json);
    // An entry made in code rather than read from a list carries only its five members.
    const nlohmann::ordered_json members = {
        {"path", entry.path}, {"md5", entry.md5}, {"type", entry.type}, {"res", entry.res}, {"size", entry.size}};
    return store(entry.type, entry.path, version, members);
}

bool LazyDownloadMarkers::SetLazyDownload(const std::string& version, const nlohmann::ordered_json& entry) {
    if (!entry.is_object()) return false;
    const auto type = entry.find("type");
    const auto path = entry.find("path");
    // Without these checks get would throw on a path that is not a string, and a type of 2.5 would
    // be cut to 2.
    if (type == entry.end() || !type->is_number_integer() || path == entry.end() || !path->is_string()) return false;
    const auto kind = type->get<std::int64_t>();
    // Rejects a value that narrowing would change: 4294967298 would become 2 and be stored as a
    // Lua marker.
    if (kind != static_cast<std::int32_t>(kind)) return false;
    return store(static_cast<std::int32_t>(kind), path->get<std::string>(), version, entry);
}
