#pragma once
#include <filesystem>

#include "engine/services/Application.h"

namespace testsupport {

// Points the platform at an app package (by default the folder <root>/package) and at the data
// directory <root>/data, as a device with the app installed has them.
inline void ConfigureAppDirs(const std::filesystem::path& root, const std::filesystem::path& package = {}) {
    engine::ApplicationInfo info;
    info.dataPath = (package.empty() ? root / "package" : package).string();
    info.persistentDataPath = (root / "data").string();
    engine::Application::Configure(info);
}

}  // namespace testsupport
