/*
 * Finds out whether a resource file that failed to load differs from its entry in "version.json".
 * CheckFileValid compares the file's MD5 with the listed one and, on a mismatch, stores the entry
 * in the player preferences under the lazy download prefix and logs both digests.
 */
#include "resources/loaders/AbstractLoader.h"

#include <nlohmann/json.hpp>

#include "core/FileUtils.h"
#include "core/JsonUtils.h"
#include "core/VQRDef.h"
#include "core/VQRLog.h"
#include "core/VQRUtils.h"
#include "engine/bundle/AsciiLower.h"
#include "engine/services/PlayerPrefs.h"

namespace {

using Json = nlohmann::ordered_json;

// The first entry of "version.json" naming the path; entries after it are not looked at.
const Json* firstEntryOf(const Json& list, const std::string& path) {
    // A list that failed to parse is not an object either, so it ends here as "no entry".
    const auto resources = list.is_object() ? list.find("resources") : list.end();
    if (!list.is_object() || resources == list.end() || !resources->is_array()) return nullptr;
    for (const Json& entry : *resources) {
        const auto entryPath = entry.is_object() ? entry.find("path") : entry.end();
        if (entry.is_object() && entryPath != entry.end() && entryPath->is_string() && *entryPath == path) return &entry;
    }
    return nullptr;
}

}  // namespace

void AbstractLoader::CheckFileValid(const std::string& filePath) const {
    const std::optional<FileUtils::Bytes> bytes = FileUtils::ReadResBytes(filePath);
    // A file that cannot be read at all cannot match any digest.
    const std::string computed = bytes ? VQRUtils::CalcMD5(*bytes) : std::string();
    const std::string listText = FileUtils::ReadResString("version.json");
    if (listText.empty()) return;
    // With exceptions turned off, malformed text gives a discarded value instead of a throw. The
    // entry found below points into this list, which must outlive it.
    const Json list = Json::parse(listText, nullptr, false);
    const Json* entry = firstEntryOf(list, filePath);
    if (entry == nullptr) return;
    const auto md5 = entry->find("md5");
    const std::string expected = md5 != entry->end() && md5->is_string() ? md5->get<std::string>() : std::string();
    // Without the emptiness test, an unreadable file and an entry without a digest would compare
    // as equal.
    if (!computed.empty() && engine::AsciiEqualIgnoringCase(expected, computed)) return;
    engine::PlayerPrefs::SetString(VQRDef::LazyWebDownloadPrefix + filePath, JsonUtils::Encode(*entry));
    engine::PlayerPrefs::Save();
    VQRLog::LogDownloadFail(ClassName(), "Error: load ab failed. url: {0} true md5: {1} failed md5: {2}", filePath,
                            expected, computed);
}
