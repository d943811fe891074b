#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

// Whole-file reads. Files are opened read-only and without locks, so a file that another thread
// keeps open for writing (the log, a download) can be read at the same time.
class FileContent {
public:
    // Nothing, with no error, when there is no regular file at the path.
    static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path, std::error_code& error);
    // The bytes as UTF-8 text without a leading byte-order mark.
    static std::string Text(std::span<const std::uint8_t> bytes);
};
