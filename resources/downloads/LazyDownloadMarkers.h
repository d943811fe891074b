#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "resources/upgrade/VersionList.h"

// The stored settings that remember resources to fetch before use: key = the kind's prefix + the
// entry's "path", value = the entry as compact JSON text.
class LazyDownloadMarkers {
public:
    static constexpr std::int32_t kLuaType = 2;
    static constexpr std::int32_t kLz4Type = 3;
    static constexpr std::int32_t kWebType = 4;

    // True for the kinds that are fetched lazily.
    static bool IsLazyType(std::int32_t type);
    // The key of a lazily fetched kind; empty for any other kind.
    static std::string KeyOf(std::int32_t type, std::string_view path);

    // Stores the marker of a lazily fetched entry with its "version" member set to version; other
    // kinds are left alone. The settings are not saved here. True when a marker was stored.
    static bool SetLazyDownload(const std::string& version, const VersionEntry& entry);
    // The same for an entry as a JSON node; an entry without an integer "type" and a string
    // "path" is not marked.
    static bool SetLazyDownload(const std::string& version, const nlohmann::ordered_json& entry);
};
