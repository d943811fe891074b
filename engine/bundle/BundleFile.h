#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads the bytes of a bundle path: a file-system path, or a file inside the app package named
// "jar:file://<package>!/assets/<entry>" (or without the "jar:file://" prefix). Package paths
// are read through the native package reader and must name the running app's package.
class BundleFile {
public:
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& path, std::string* whyNot = nullptr);
};

}  // namespace engine
