/*
 * Resolves both the log folder and the requested path to their real locations, then accepts the
 * file only if it lies below the folder.
 */
#include "ui/dialogs/LogFileCheck.h"

#include <filesystem>
#include <system_error>

#include "core/VQRDef.h"

namespace fs = std::filesystem;

std::optional<std::string> LogFileToUpload(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    std::error_code error;
    const fs::path folder = fs::canonical(VQRDef::LogPath(), error);
    if (error) return std::nullopt;
    const fs::path given(path);
    const fs::path file = fs::canonical(given.is_absolute() ? given : folder / given, error);
    if (error || !fs::is_regular_file(file, error)) return std::nullopt;
    // Compared by path components, not as a string prefix: from /logs, /logs2/a.txt is
    // "../logs2/a.txt" and is refused.
    const fs::path inside = file.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..") return std::nullopt;
    return file.string();
}
