/*
 * Asks the file system what the path is and builds the matching reader, a folder or a zip.
 */
#include "engine/package/PackageSource.h"

#include <filesystem>
#include <system_error>

#include "engine/package/DirectoryPackageSource.h"
#include "engine/package/ZipPackageSource.h"

namespace engine {

std::unique_ptr<PackageSource> OpenPackageSource(const std::string& path) {
    if (path.empty()) return nullptr;
    // With an error code, a failed query counts as false and doesn't throw.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return std::make_unique<DirectoryPackageSource>(path);
    if (std::filesystem::is_regular_file(path, error)) return ZipPackageSource::Open(path);
    return nullptr;
}

}  // namespace engine
