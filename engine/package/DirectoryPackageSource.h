#pragma once
#include <filesystem>

#include "engine/package/PackageSource.h"

namespace engine {

// A folder laid out like the package, so a developer can run the client without zipping it.
class DirectoryPackageSource : public PackageSource {
public:
    explicit DirectoryPackageSource(std::filesystem::path root) : root_(std::move(root)) {}

    std::optional<std::uint64_t> Size(const std::string& name) override;
    std::size_t Read(const std::string& name, std::span<std::uint8_t> buffer) override;

private:
    std::filesystem::path root_;
};

}  // namespace engine
