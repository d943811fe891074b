#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vqrpack {

struct PackOptions {
    std::filesystem::path source;  // holds "bundles.json" and the asset files it names
    std::filesystem::path output;  // receives the bundles, the manifest and the version lists
    std::optional<std::filesystem::path> cdn;  // receives res + "." + md5 copies when given
    std::string platform = "Android";          // the manifest bundle's file name
};

// One entry of the version lists.
struct PackedFile {
    std::string path;
    std::string md5;  // lower-case hexadecimal
    std::int32_t type = 0;
    std::string res;
    std::int64_t size = 0;
};

// Builds every bundle of the source folder, the platform's manifest bundle and the version
// lists "version.json" and "version_32.json" (bundles in the order listed, then the manifest).
// Everything is checked and built before the first file is written; files are replaced whole.
// Throws PackError with a one-line reason.
std::vector<PackedFile> Pack(const PackOptions& options);

// MD5 of bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(const std::vector<std::uint8_t>& bytes);

}  // namespace vqrpack
