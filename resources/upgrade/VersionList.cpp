/*
 * Turns the text of a version list into checked entries and answers lookups by path. Parse vets
 * the root, then passes each element of the array through readEntry, which leans on readString and
 * readInteger for the optional members. The first failure stops the parse with a reason and
 * discards the entries read so far. Both lookups let the earliest entry of a repeated path win.
 */
#include "resources/upgrade/VersionList.h"

#include <limits>

#include <fmt/format.h>

namespace {

using Json = nlohmann::ordered_json;

// An absent member keeps the default; one of the wrong JSON type is an error.
bool readString(const Json& entry, const char* name, std::string& into) {
    const auto member = entry.find(name);
    if (member == entry.end()) return true;
    if (!member->is_string()) return false;
    into = member->get<std::string>();
    return true;
}

template <class Int>
bool readInteger(const Json& entry, const char* name, Int& into) {
    const auto member = entry.find(name);
    if (member == entry.end()) return true;
    if (!member->is_number_integer()) return false;
    // Unsigned values are compared as 64-bit unsigned first; read as signed, one above the int64
    // maximum would turn negative and could slip through. For the 32-bit type, 3000000000 exceeds
    // 2147483647 and is refused.
    if (member->is_number_unsigned()) {
        const auto value = member->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
        into = static_cast<Int>(value);
        return true;
    }
    const auto value = member->get<std::int64_t>();
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) return false;
    into = static_cast<Int>(value);
    return true;
}

std::optional<VersionEntry> readEntry(const Json& node) {
    if (!node.is_object()) return std::nullopt;
    const auto path = node.find("path");
    // The path is the one required member, and an empty one is refused because it is the key of
    // the entry.
    if (path == node.end() || !path->is_string() || path->get_ref<const std::string&>().empty()) return std::nullopt;
    VersionEntry entry;
    entry.path = path->get<std::string>();
    const bool ok = readString(node, "md5", entry.md5) && readString(node, "res", entry.res) &&
                    readInteger(node, "type", entry.type) && readInteger(node, "size", entry.size);
    if (!ok) return std::nullopt;
    entry.json = node;
    return entry;
}

void report(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
}

}  // namespace

std::optional<VersionList> VersionList::Parse(std::string_view text, std::string* whyNot) {
    if (text.empty()) {
        report(whyNot, "missing or empty");
        return std::nullopt;
    }
    // The false turns exceptions off, so bad text comes back as a discarded value.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        report(whyNot, "not JSON text");
        return std::nullopt;
    }
    // A root that is not an object also yields end(), and the test below stops before
    // dereferencing it.
    const auto resources = root.is_object() ? root.find("resources") : root.end();
    if (!root.is_object() || resources == root.end() || !resources->is_array()) {
        report(whyNot, "no \"resources\" array");
        return std::nullopt;
    }
    VersionList list;
    list.entries_.reserve(resources->size());
    for (std::size_t i = 0; i < resources->size(); ++i) {
        auto entry = readEntry((*resources)[i]);
        if (!entry) {
            report(whyNot, fmt::format("resource entry {0} is malformed", i));
            return std::nullopt;
        }
        list.entries_.push_back(std::move(*entry));
    }
    return list;
}

// The result points into this list's own storage, so it must not outlive the list.
const VersionEntry* VersionList::Find(std::string_view path) const {
    for (const auto& entry : entries_) {
        if (entry.path == path) return &entry;
    }
    return nullptr;
}

std::unordered_map<std::string, std::string> VersionList::DigestsByPath() const {
    std::unordered_map<std::string, std::string> digests;
    digests.reserve(entries_.size());
    // emplace leaves an existing key alone, which keeps this map in step with Find.
    for (const auto& entry : entries_) digests.emplace(entry.path, entry.md5);
    return digests;
}
