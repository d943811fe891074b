/*
 * File steps of a download: clear the way, append to the ".tmp", then rename it over the target or
 * drop it. PrepareTarget, AppendTo and MoveIntoPlace throw on failure, while DropTmp stays silent.
 */
#include "resources/downloads/DownloadFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/bundle/AsciiLower.h"

namespace fs = std::filesystem;

namespace DownloadFiles {

// "a/b.bin" gives "a/b.bin.tmp", in the same folder, so the rename does not cross file systems.
std::string TmpPathOf(const std::string& filePath) { return filePath + ".tmp"; }

void PrepareTarget(const std::string& filePath) {
    const fs::path folder = fs::path(filePath).parent_path();
    // A bare file name has no parent folder, and an empty path cannot be created.
    if (!folder.empty()) fs::create_directories(folder);
    fs::remove(TmpPathOf(filePath));
}

void AppendTo(const std::string& path, const std::vector<engine::http::Bytes>& fragments) {
    // Opened for appending at each call, so successive deliveries line up; the pointer closes the
    // file if a write throws.
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "ab"), &std::fclose);
    if (!file) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    for (const engine::http::Bytes& fragment : fragments) {
        if (std::fwrite(fragment.data(), 1, fragment.size(), file.get()) != fragment.size())
            throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    }
    if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot flush " + path + ": " + std::strerror(errno));
    // Released to close by hand, because the deleter would ignore a failed close.
    std::FILE* raw = file.release();
    if (std::fclose(raw) != 0) throw std::runtime_error("cannot close " + path + ": " + std::strerror(errno));
}

// rename replaces an existing target atomically: there is never a moment without a whole file.
void MoveIntoPlace(const std::string& tmpPath, const std::string& filePath) { fs::rename(tmpPath, filePath); }

void DropTmp(const std::string& filePath) {
    // Called while a failure is being handled, so a missing or locked file must not throw again.
    std::error_code ignored;
    fs::remove(TmpPathOf(filePath), ignored);
}

bool SameDigest(const std::string& a, const std::string& b) { return engine::AsciiLower(a) == engine::AsciiLower(b); }

}  // namespace DownloadFiles
