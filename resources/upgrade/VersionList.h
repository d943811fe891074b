#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

// One file named by a version list.
struct VersionEntry {
    std::string path;  // relative to the resource root; the key of the entry
    std::string md5;   // hexadecimal, compared ignoring case
    std::int32_t type = 0;
    std::string res;  // the file's name on the content server, without its digest suffix
    std::int64_t size = 0;
    // The entry as written, members beyond the five above included, for lazy-download markers.
    nlohmann::ordered_json json;
};

// A "version.json" text: the resource files of the package or of the data tree with their
// digests. Only the "resources" array is read.
class VersionList {
public:
    static constexpr const char* kFileName = "version.json";
    static constexpr const char* kFileName32 = "version_32.json";

    // Nothing for text that is not a version list; whyNot, when given, receives the reason. The
    // list is all or nothing: one bad entry makes the whole text unusable, since a half-read list
    // would make the files it omits look stale.
    static std::optional<VersionList> Parse(std::string_view text, std::string* whyNot = nullptr);

    const std::vector<VersionEntry>& entries() const { return entries_; }
    // A path may be listed more than once: the first entry counts.
    const VersionEntry* Find(std::string_view path) const;
    // path -> md5 of the first entry of each path.
    std::unordered_map<std::string, std::string> DigestsByPath() const;

private:
    std::vector<VersionEntry> entries_;
};
