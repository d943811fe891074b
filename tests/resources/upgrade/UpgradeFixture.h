#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ApkUtils.h"
#include "core/VQRDef.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

namespace upgradetest {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// One resource entry as a list names it; extra members ride along into markers.
struct Entry {
    std::string path;
    std::string md5;
    int type = 0;
    Json extra = Json::object();
};

inline Json entryJson(const Entry& entry) {
    Json json = {{"path", entry.path}, {"md5", entry.md5}, {"type", entry.type},
                 {"res", fs::path(entry.path).stem().string()}, {"size", 10}};
    for (const auto& [key, value] : entry.extra.items()) json[key] = value;
    return json;
}

// Indented on purpose: a list re-encoded by the code under test would no longer match the text.
inline std::string listText(const std::vector<Entry>& entries) {
    Json list = {{"version", "list"}, {"resources", Json::array()}};
    for (const Entry& entry : entries) list["resources"].push_back(entryJson(entry));
    return list.dump(2);
}

inline void put(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

inline std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file below root with its content, to show that nothing changed.
inline std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        tree[fs::relative(item.path(), root).string()] = item.is_directory() ? "<dir>" : contentOf(item.path());
    }
    return tree;
}

// A device in a temporary folder:
//   package/assets/Bundles/Android/   the app package (a folder) with its version lists
//   data/Bundles/Android/             the data resource tree
//   data/prefs.json                   the stored settings
class UpgradeTest : public ::testing::Test {
protected:
    void TearDown() override {
        ApkUtils::DestroyInstance();
        engine::Application::Configure({});
        VQRDef::InitResSetting();
        engine::PlayerPrefs::ReloadForTests();
    }

    // Installs a package of this version with the given list texts ("" leaves a list out).
    void Install(const std::string& appVersion, const std::string& list64, const std::string& list32 = "") {
        testsupport::PackageBuilder package;
        package.Add("assets/Bundles/Android/config.json", "{}");
        if (!list64.empty()) package.Add("assets/Bundles/Android/version.json", list64);
        if (!list32.empty()) package.Add("assets/Bundles/Android/version_32.json", list32);
        fs::remove_all(packageDir());
        package.WriteFolder(packageDir());
        fs::create_directories(data());
        ApkUtils::DestroyInstance();
        engine::ApplicationInfo info;
        info.dataPath = packageDir().string();
        info.persistentDataPath = data().string();
        info.version = appVersion;
        engine::Application::Configure(info);
        VQRDef::InitResSetting();
        engine::PlayerPrefs::ReloadForTests();
    }

    // The settings a previous start left behind, on disk.
    void Stored(const std::string& version, const std::string& aabFlag, const std::string& arch) {
        using engine::PlayerPrefs;
        if (!version.empty()) PlayerPrefs::SetString("__version__", version);
        if (!aabFlag.empty()) PlayerPrefs::SetString("__aabflag__", aabFlag);
        if (!arch.empty()) PlayerPrefs::SetString("__currarch__", arch);
        ASSERT_TRUE(PlayerPrefs::Save());
    }

    void PutData(const std::string& path, const std::string& content = "downloaded") { put(res(path), content); }
    bool InData(const std::string& path) const { return fs::exists(res(path)); }

    // The stored settings as the file holds them.
    Json SavedPrefs() const {
        if (!fs::is_regular_file(data() / "prefs.json")) return Json::object();
        return Json::parse(contentOf(data() / "prefs.json"));
    }
    // The saved lazy-download markers, key -> entry (compared without regard to member order).
    std::map<std::string, nlohmann::json> SavedMarkers() const {
        std::map<std::string, nlohmann::json> markers;
        const Json saved = SavedPrefs();
        for (const auto& [key, value] : saved.items()) {
            if (key.rfind("__lazy_", 0) == 0) markers[key] = nlohmann::json::parse(value.get<std::string>());
        }
        return markers;
    }

    static nlohmann::json Marked(const Entry& entry, const std::string& version) {
        nlohmann::json json = nlohmann::json::parse(entryJson(entry).dump());
        json["version"] = version;
        return json;
    }

    fs::path packageDir() const { return dir.path() / "package"; }
    fs::path data() const { return dir.path() / "data"; }
    fs::path res(const std::string& path = "") const { return data() / "Bundles" / "Android" / path; }

    testsupport::TempDir dir;
};

}  // namespace upgradetest
