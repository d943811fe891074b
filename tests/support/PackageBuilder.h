#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The entries of an app package, written either as a real zip archive (through libzip) or as a
// folder with the same layout. Names are as in the archive: "assets/config.json".
class PackageBuilder {
public:
    PackageBuilder& Add(std::string name, std::string content);
    // Kept uncompressed in the archive, as packages keep some of their files.
    PackageBuilder& AddStored(std::string name, std::string content);
    PackageBuilder& AddFolder(std::string name);

    // Both throw std::runtime_error when the package cannot be written.
    void WriteZip(const std::filesystem::path& path) const;
    void WriteFolder(const std::filesystem::path& root) const;

private:
    struct Entry {
        std::string name;
        std::string content;
        bool folder = false;
        bool stored = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace testsupport
