/*
 * Translates the resource module's answer into a script location: the URL, and whether the file
 * was found inside the app. A script that is not found gives an empty result.
 */
#include "app/ScriptResolver.h"

#include "resources/ResModule.h"

std::optional<LuaFileLookup::Location> ResolveScript(const std::string& path) {
    const std::optional<ResInfo> found = ResModule::GetResInfo(path, false, true);
    if (!found) return std::nullopt;
    return LuaFileLookup::Location{found->Url, found->pathType == PathType::InApp};
}
