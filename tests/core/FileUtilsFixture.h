#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ApkUtils.h"
#include "engine/services/Application.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

namespace fileutilstest {

namespace fs = std::filesystem;

inline void put(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string textOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Every file and folder below root with its content ("<dir>" for folders), to show what changed.
inline std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        tree[name] = entry.is_directory() ? "<dir>" : contentOf(entry.path());
    }
    return tree;
}

// A temporary place laid out as on a device:
//   app.apk            the app package (a zip), or pkg/ when the package is a folder
//   data/              the data directory, with its resource tree data/Bundles/Android/
//   outside/victim.txt a file no operation may reach
//   Scripts/           the editor's scripts folder beside pkg/
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        put(outside(), "do not touch");
        fs::create_directories(data());
        UsePackage(zipPath());
    }
    void TearDown() override {
        ApkUtils::DestroyInstance();
        engine::Application::Configure({});
    }

    void UsePackage(const fs::path& package, bool isEditor = false) {
        engine::ApplicationInfo info;
        info.dataPath = package.string();
        info.persistentDataPath = data().string();
        info.isEditor = isEditor;
        engine::Application::Configure(info);
    }

    fs::path zipPath() const { return dir.path() / "app.apk"; }
    fs::path folderPackage() const { return dir.path() / "pkg"; }
    fs::path data() const { return dir.path() / "data"; }
    fs::path res(const std::string& path = "") const { return data() / "Bundles" / "Android" / path; }
    fs::path outside() const { return dir.path() / "outside" / "victim.txt"; }
    fs::path scripts() const { return dir.path() / "Scripts"; }

    testsupport::TempDir dir;
};

}  // namespace fileutilstest
