#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine {

// One opened app package. Entry names are relative to the package root ("assets/config.json").
class PackageSource {
public:
    virtual ~PackageSource() = default;

    // The size of the file with this name; nothing when there is no such file.
    virtual std::optional<std::uint64_t> Size(const std::string& name) = 0;
    // Copies the file from its start into the buffer, at most buffer.size() bytes. Returns how many
    // bytes were copied, 0 when the file is absent or could not be read whole up to that length.
    virtual std::size_t Read(const std::string& name, std::span<std::uint8_t> buffer) = 0;
};

// A zip archive when the path is a file, a folder laid out like one (for development) when it is a
// folder; null when it is neither or the archive cannot be opened.
std::unique_ptr<PackageSource> OpenPackageSource(const std::string& path);

}  // namespace engine
