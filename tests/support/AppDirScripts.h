#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/ApkUtils.h"
#include "core/VQRDef.h"
#include "core/lua/LuaFileLookup.h"
#include "engine/package/RelativePath.h"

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

}  // namespace testsupport
