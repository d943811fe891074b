/*
 * Turns a caller's relative path into a full one and refuses unsuitable paths before they reach
 * the file system. Resolve is the complete route: Check, then HasDataDirectory, then Under. Code
 * that calls Under or PackageRes directly must make the checks itself, as these only join strings.
 */
#include "core/FileUtilsPaths.h"

#include "core/VQRDef.h"
#include "core/VQRLog.h"
#include "engine/package/RelativePath.h"

bool FileUtilsPaths::IsPlainRelative(std::string_view path) { return engine::IsPlainRelativePath(path); }

bool FileUtilsPaths::Check(std::string_view op, std::initializer_list<std::string_view> paths) {
    // Collects all refused paths before logging: "../a" and "/b" give one warning listing both.
    std::string refused;
    for (const std::string_view path : paths) {
        if (IsPlainRelative(path)) continue;
        if (!refused.empty()) refused += ", ";
        refused += "\"" + std::string(path) + "\"";
    }
    if (refused.empty()) return true;
    VQRLog::Warning("FileUtils", "{0}: refused path {1}: expected a relative path without \"..\"", op, refused);
    return false;
}

bool FileUtilsPaths::HasDataDirectory(std::string_view op) {
    if (!VQRDef::DataPath().empty()) return true;
    VQRLog::Warning("FileUtils", "{0}: no data directory is set", op);
    return false;
}

std::optional<std::filesystem::path> FileUtilsPaths::Resolve(std::string_view op, Root root,
                                                             const std::string& path) {
    if (!Check(op, {path}) || !HasDataDirectory(op)) return std::nullopt;
    return Under(root, path);
}

std::filesystem::path FileUtilsPaths::Under(Root root, const std::string& path) {
    // No separator is added here, unlike for the data root below, so the resource root has to end
    // with its own.
    if (root == Root::Res) return VQRDef::DataResPathNoFileProtocol() + path;
    return VQRDef::DataPath() + "/" + path;
}

std::string FileUtilsPaths::PackageRes(const std::string& path) { return VQRDef::RelativeResPath() + path; }

bool FileUtilsPaths::IsFile(const std::filesystem::path& place) {
    // A place that cannot be examined is reported as no file.
    std::error_code ignored;
    return std::filesystem::is_regular_file(place, ignored);
}
