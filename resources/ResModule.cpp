/*
 * Finds where a resource file lies by checking the data directory first and the app package
 * second. GetResInfo returns the first hit or nothing, while the two lookups it calls fill in a
 * path even for a miss. Their callers must therefore test pathType before using the path.
 */
#include "resources/ResModule.h"

#include <filesystem>
#include <system_error>

#include "core/ApkUtils.h"
#include "core/FileUtilsPaths.h"
#include "core/VQRDef.h"
#include "core/VQRLog.h"

std::optional<ResInfo> ResModule::GetResInfo(const std::string& url, bool withFileProtocol, bool isLua) {
    if (url.empty()) {
        VQRLog::Error("ResModule", "GetResInfo Url is Null.");
        return std::nullopt;
    }
    ResInfo inData = GetInDataResInfo(url, withFileProtocol);
    if (inData.pathType == PathType::InData) return inData;
    ResInfo inApp = GetInAppResInfo(url, withFileProtocol, isLua);
    if (inApp.pathType == PathType::InApp) return inApp;
    return std::nullopt;
}

// Only a plain relative url is looked up: "../x" or "/x" would name a file outside the tree.
ResInfo ResModule::GetInDataResInfo(const std::string& url, bool withFileProtocol) {
    const std::string root = withFileProtocol ? VQRDef::DataResPath() : VQRDef::DataResPathNoFileProtocol();
    std::error_code error;
    // The disk is checked by the path without protocol even when the returned one carries it; a
    // file system error counts as not existing.
    const bool exists = FileUtilsPaths::IsPlainRelative(url) &&
                        std::filesystem::is_regular_file(VQRDef::DataResPathNoFileProtocol() + url, error);
    return {root + url, exists ? PathType::InData : PathType::Invalid};
}

ResInfo ResModule::GetInAppResInfo(const std::string& url, bool withFileProtocol, bool isLua) {
    const std::string root = withFileProtocol ? VQRDef::AppResPath() : VQRDef::AppResPathNoFileProtocol();
    // Lua files are asked for by the bare url, others below RelativeResPath; the returned path is
    // root plus url in both cases.
    const bool exists = isLua ? ApkUtils::IsFileExist(url, true)
                              : ApkUtils::IsFileExist(VQRDef::RelativeResPath() + url, false);
    return {root + url, exists ? PathType::InApp : PathType::Invalid};
}
