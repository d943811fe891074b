#pragma once
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// How FileUtils turns its arguments into places. An argument must be a plain relative path: not
// empty, not absolute, without a ".." segment or a zero byte, so nothing outside the data
// directory (or the package's asset folder) is reached, and not the root itself ("."), so no call
// deletes, moves or replaces the whole tree. A refused argument is logged once per
// call, naming the operation.
class FileUtilsPaths {
public:
    enum class Root { Res, Data };

    static bool IsPlainRelative(std::string_view path);

    // Logs one warning naming every refused path; true when all are plain relative paths.
    static bool Check(std::string_view op, std::initializer_list<std::string_view> paths);
    // Logs a warning when no data directory is set: every path would then start at "/".
    static bool HasDataDirectory(std::string_view op);

    // The checked place of the argument under the root, or nothing after a warning.
    static std::optional<std::filesystem::path> Resolve(std::string_view op, Root root, const std::string& path);

    // The place under the root, for arguments already checked.
    static std::filesystem::path Under(Root root, const std::string& path);
    // The package path of a resource: the resource tree below the package's asset folder.
    static std::string PackageRes(const std::string& path);

    // Whether a regular file is there; a place that cannot be read counts as none.
    static bool IsFile(const std::filesystem::path& place);
};
