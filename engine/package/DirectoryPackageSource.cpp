/*
 * Answers size and read requests by joining the entry name to the root folder and asking the file
 * system afresh each time; anything but a regular file counts as absent.
 */
#include "engine/package/DirectoryPackageSource.h"

#include <fstream>
#include <system_error>

namespace engine {

std::optional<std::uint64_t> DirectoryPackageSource::Size(const std::string& name) {
    std::error_code error;
    const auto path = root_ / name;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

std::size_t DirectoryPackageSource::Read(const std::string& name, std::span<std::uint8_t> buffer) {
    std::error_code error;
    const auto path = root_ / name;
    if (!std::filesystem::is_regular_file(path, error)) return 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    // A file shorter than the buffer sets eof and fail, not bad, so the bytes that did arrive are
    // still counted.
    if (in.bad()) return 0;
    return static_cast<std::size_t>(in.gcount());
}

}  // namespace engine
