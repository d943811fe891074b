/*
 * Writes a Lua table that lists, per priority group, the web bundles the given assets need.
 * ResPriority parses the JSON groups, checks the file name, has ResPriorityText build the table
 * and saves it under RecycleBin in the data path. Both inputs are checked before anything is
 * written, so a bad one leaves the disk unchanged.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/VQRLog.h"
#include "engine/package/RelativePath.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"
#include "resources/ResManager.h"
#include "resources/ResModule.h"

namespace {

// Null when the text is not an array of arrays of strings.
std::optional<std::vector<std::vector<std::string>>> ParseGroups(const std::string& js) {
    // With exceptions off, malformed text yields a discarded value, which is no array and so ends
    // in the same null result.
    const auto json = nlohmann::json::parse(js, nullptr, false);
    if (!json.is_array()) return std::nullopt;
    std::vector<std::vector<std::string>> groups;
    for (const auto& group : json) {
        if (!group.is_array()) return std::nullopt;
        std::vector<std::string> paths;
        for (const auto& path : group) {
            if (!path.is_string()) return std::nullopt;
            paths.push_back(path.get<std::string>());
        }
        groups.push_back(std::move(paths));
    }
    return groups;
}

}  // namespace

std::string ResManager::ResPriorityText(const std::vector<std::vector<std::string>>& groups) {
    std::set<std::string> seen;
    std::string text = "local priority_res = {\n";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::vector<std::string> listed;
        for (const std::string& url : ResModule::GetAllABUrls(groups[i], false)) {
            // A bundle belongs to the first group that needs it; later groups leave it out.
            if (!seen.insert(url).second) continue;
            if (url.find("_web") != std::string::npos) listed.push_back(url);
        }
        if (listed.empty()) continue;
        // Keys are one-based and keep the position in the input: when the second of three groups
        // lists nothing, the table has keys 1 and 3.
        text += "\t[" + std::to_string(i + 1) + "] = {\n";
        for (const std::string& url : listed) text += "\t\t\"" + url + "\",\n";
        text += "\t},\n";
    }
    return text + "}";
}

bool ResManager::ResPriority(const std::string& js, const std::string& path) {
    const auto groups = ParseGroups(js);
    if (!groups) {
        VQRLog::Error("ResManager", "ResPriority: not an array of arrays of asset paths: {0}", js);
        return false;
    }
    if (!engine::IsPlainRelativePath(path)) {
        VQRLog::Error("ResManager", "ResPriority: refused the file name [{0}]", path);
        return false;
    }
    const std::string text = ResPriorityText(*groups);
    engine::Debug::Log(text);
    const std::filesystem::path file = std::filesystem::path(engine::Application::dataPath()) / "RecycleBin" / path;
    std::error_code error;
    // An error here is not tested on its own: without the folder the stream below fails to open,
    // and that is reported.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Closing first flushes the buffer, so this test covers a failed open, write or flush.
    if (!out) {
        VQRLog::Error("ResManager", "ResPriority: cannot write {0}", file.string());
        return false;
    }
    return true;
}
