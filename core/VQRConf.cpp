/*
 * Reads the text of config.json into one process-wide Config and serves its fields through the
 * static getters. InitConfig first restores the server bases, then parses into a local tree,
 * copies the known keys field by field and finally keeps the tree itself for Data. The read
 * helpers change a field only when its key holds a value of the expected type, so one bad key
 * doesn't disturb the others. The test flag lives outside Config as an atomic, because it is the
 * one value that other threads read.
 */
#include "core/VQRConf.h"

#include <atomic>

#include <fmt/format.h>

#include "core/VQRLog.h"

namespace {

using Json = nlohmann::ordered_json;

// The servers of this build, used whenever config.json does not name its own.
constexpr const char* kDefaultBackendHost = "https://api.vqr-game.example";
constexpr const char* kDefaultContentHost = "https://cdn.vqr-game.example";

constexpr const char* kTag = "VQRConf";

// The defaults sit in the member initialisers, so assigning a fresh ServerBases is the whole
// reset. The version check base ends without a slash, the other four end with one.
struct ServerBases {
    std::string versionCheck = fmt::format("{0}/api/v1", kDefaultBackendHost);
    std::string cdn = fmt::format("{0}/", kDefaultContentHost);
    std::string avatar = fmt::format("{0}/avatars/", kDefaultContentHost);
    std::string chatRes = fmt::format("{0}/chat_res/", kDefaultContentHost);
    std::string upload = fmt::format("{0}/", kDefaultBackendHost);
};

struct Config {
    std::string name;
    OrderedStringSet abDirs;
    OrderedStringSet cacheAbs;
    std::vector<std::string> preloadAbs;
    ServerBases bases;
    OrderedStringSet supportLangs;
    VQRConf::LangMap specialLangs;
    std::string version;
    Json data;
};

// Built on first use, so a getter called before InitConfig finds the default bases and otherwise
// empty values.
Config& config() {
    static Config value;
    return value;
}

// Log threads check the flag while the main thread may be reading a new config.
std::atomic<bool> isTest{false};

// Null counts as absent.
const Json* present(const Json& root, const char* key) {
    const auto found = root.find(key);
    return found == root.end() || found->is_null() ? nullptr : &*found;
}

// A value of the wrong type is reported and leaves its field as it was.
const Json* presentAs(const Json& root, const char* key, bool (Json::*isType)() const noexcept,
                      const char* typeName) {
    // A null result covers both an absent key and a wrong type; callers treat the two alike, and
    // only the wrong type is logged.
    const Json* value = present(root, key);
    if (value == nullptr || (value->*isType)()) return value;
    VQRLog::Error(kTag, "config.json: \"{0}\" is not {1}, keeping the previous value", key, typeName);
    return nullptr;
}

void readString(const Json& root, const char* key, std::string& field) {
    if (const Json* value = presentAs(root, key, &Json::is_string, "a string")) field = value->get<std::string>();
}

// The set is built aside and then replaces the old one whole, so nothing is merged: an empty array
// empties the field. Items that aren't strings are skipped without a log line, so ["a", 1, "b"]
// gives a and b.
void readSet(const Json& root, const char* key, OrderedStringSet& field) {
    const Json* value = presentAs(root, key, &Json::is_array, "an array");
    if (value == nullptr) return;
    OrderedStringSet set;
    for (const Json& item : *value) {
        if (item.is_string()) set.Add(item.get<std::string>());
    }
    field = std::move(set);
}

// Follows the same rules as readSet, but a vector keeps repeated entries: ["a", "a"] stays two
// items.
void readList(const Json& root, const char* key, std::vector<std::string>& field) {
    const Json* value = presentAs(root, key, &Json::is_array, "an array");
    if (value == nullptr) return;
    std::vector<std::string> list;
    for (const Json& item : *value) {
        if (item.is_string()) list.push_back(item.get<std::string>());
    }
    field = std::move(list);
}

void readMap(const Json& root, const char* key, VQRConf::LangMap& field) {
    const Json* value = presentAs(root, key, &Json::is_object, "an object");
    if (value == nullptr) return;
    VQRConf::LangMap map;
    // Pairs whose value isn't a string are left out. The std::map sorts by key, so the order of
    // the file is lost here; Data still has it.
    for (const auto& [name, item] : value->items()) {
        if (item.is_string()) map[name] = item.get<std::string>();
    }
    field = std::move(map);
}

// Writes the atomic directly instead of a Config field, so a missing "test" key keeps the flag of
// the previous run.
void readTestFlag(const Json& root) {
    if (const Json* value = presentAs(root, "test", &Json::is_boolean, "a bool")) isTest = value->get<bool>();
}

void applyKeys(const Json& root, Config& into) {
    readString(root, "name", into.name);
    readSet(root, "ab_dirs", into.abDirs);
    readSet(root, "cache_abs", into.cacheAbs);
    readList(root, "preload_abs", into.preloadAbs);
    readTestFlag(root);
    readString(root, "vc_url", into.bases.versionCheck);
    readString(root, "cdn_url", into.bases.cdn);
    readString(root, "avatar_url", into.bases.avatar);
    readString(root, "chat_res_url", into.bases.chatRes);
    readString(root, "upload_url", into.bases.upload);
    readSet(root, "support_langs", into.supportLangs);
    readMap(root, "special_langs", into.specialLangs);
    readString(root, "version", into.version);
}

// Root may be used only after a true result: valid JSON such as [] or 5 is stored in it and still
// refused. The catch covers parse errors alone.
bool parseObject(std::string_view text, Json& root) {
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        VQRLog::Error(kTag, "config.json does not parse, keeping the previous values: {0}", error.what());
        return false;
    }
    if (root.is_object()) return true;
    VQRLog::Error(kTag, "config.json is not a JSON object, keeping the previous values");
    return false;
}

}  // namespace

void VQRConf::InitConfig(std::string_view text) {
    Config& current = config();
    // Done before the text is looked at, so empty or broken text also brings the default bases
    // back. If one run sets "version" to "1.2" and "cdn_url" to its own server, and the next text
    // names neither, the version stays "1.2" while the content base returns to the default.
    current.bases = ServerBases{};
    // No text means no config.json at all: nothing to read and nothing to complain about.
    if (text.empty()) return;
    Json root;
    if (!parseObject(text, root)) return;
    applyKeys(root, current);
    // Moved last, since applyKeys still reads from root. Keys without a field of their own can be
    // looked up in this tree.
    current.data = std::move(root);
}

// The url is stored as given, with no slash added, and lasts until the next InitConfig resets the
// bases.
void VQRConf::SetCdnUrl(const std::string& url) {
    if (!url.empty()) config().bases.cdn = url;
}

// The getters that return references point into the shared Config, so a later InitConfig changes
// what a held reference shows. Copy the value if it has to outlast a restart.
const std::string& VQRConf::Name() { return config().name; }
const OrderedStringSet& VQRConf::ABDirs() { return config().abDirs; }
const OrderedStringSet& VQRConf::CacheABs() { return config().cacheAbs; }
const std::vector<std::string>& VQRConf::PreloadABs() { return config().preloadAbs; }
bool VQRConf::IsTest() { return isTest; }
const std::string& VQRConf::VersionCheckUrl() { return config().bases.versionCheck; }
const std::string& VQRConf::CdnUrl() { return config().bases.cdn; }
const std::string& VQRConf::AvatarUrl() { return config().bases.avatar; }
const std::string& VQRConf::ChatResUrl() { return config().bases.chatRes; }
const std::string& VQRConf::UploadUrl() { return config().bases.upload; }
const OrderedStringSet& VQRConf::SupportLangs() { return config().supportLangs; }
const VQRConf::LangMap& VQRConf::SpecialLangs() { return config().specialLangs; }
const std::string& VQRConf::Version() { return config().version; }
const nlohmann::ordered_json& VQRConf::Data() { return config().data; }

void VQRConf::ResetForTests() {
    config() = Config{};
    // The flag isn't part of Config, so the assignment above doesn't touch it.
    isTest = false;
}
