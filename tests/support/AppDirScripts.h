#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/ApkUtils.h"
#include "core/VQRDef.h"
#include "core/lua/LuaFileLookup.h"
#include "engine/package/PackageReader.h"
#include "engine/package/RelativePath.h"
#include "engine/services/Application.h"
#include "tests/support/AppDirs.h"
#include "tests/support/TestFiles.h"

namespace testsupport {

// The Lua host's script lookup for suites below the resources, standing in for the resource
// module the client wires: a script's copy in the data resource tree first, then the package's.
inline void ResolveScriptsInAppDirs() {
    LuaFileLookup::SetResolver([](const std::string& path) -> std::optional<LuaFileLookup::Location> {
        if (!engine::IsPlainRelativePath(path)) return std::nullopt;
        const std::string data = VQRDef::DataResPathNoFileProtocol() + path;
        std::error_code error;
        if (std::filesystem::is_regular_file(data, error)) return LuaFileLookup::Location{data, false};
        if (ApkUtils::IsFileExist(path, true)) return LuaFileLookup::Location{path, true};
        return std::nullopt;
    });
}

// The app package and data directory of a device in `root`, with the scripts of the Android
// resource tree found as above; everything is put back when it goes.
class AppDirScripts {
public:
    explicit AppDirScripts(const std::filesystem::path& root) : root_(root) {
        ConfigureAppDirs(root);
        VQRDef::InitResSetting();
        engine::PackageReader::Instance().SetScriptFolder("Bundles/Android/");
        std::filesystem::create_directories(root / "package/assets");
        ResolveScriptsInAppDirs();
    }
    ~AppDirScripts() {
        LuaFileLookup::SetResolver(nullptr);
        engine::PackageReader::Instance().SetScriptFolder(engine::PackageReader::kDefaultScriptFolder);
        ApkUtils::DestroyInstance();
        engine::Application::Configure({});
        VQRDef::InitResSetting();
    }
    AppDirScripts(const AppDirScripts&) = delete;
    AppDirScripts& operator=(const AppDirScripts&) = delete;

    // A script of the package, or the data directory's copy, by resource path ("src/main.lua").
    void PackageScript(const std::string& path, const std::string& text) const {
        WriteFile(root_ / "package/assets/Bundles/Android" / path, text);
    }
    void DataScript(const std::string& path, const std::string& text) const {
        WriteFile(root_ / "data/Bundles/Android" / path, text);
    }

private:
    std::filesystem::path root_;
};

}  // namespace testsupport
