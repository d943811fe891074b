#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

// Replaces a file whole: the content goes to a new file beside the target, which is flushed to
// disk and renamed over the target. A failure at any step leaves the old target as it was and
// removes the new file. The target's folder must exist.
class AtomicFile {
public:
    static std::error_code Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
    // Copying a file onto itself is safe: the source is read whole before the rename.
    static std::error_code Copy(const std::filesystem::path& source, const std::filesystem::path& target);
};
