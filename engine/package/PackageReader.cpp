/*
 * Looks up and reads files in the app's package through one process-wide reader, which the C
 * functions at the end share. A request turns its path into an entry name, takes the lock and asks
 * the source, which is opened on first use and kept until the data path changes or Close is
 * called. A missing file and an empty one both report size 0; only Exists tells them apart.
 */
#include "engine/package/PackageReader.h"

#include <algorithm>
#include <limits>

#include "engine/package/RelativePath.h"
#include "engine/services/Application.h"

namespace engine {
namespace {

bool isFileName(std::string_view path) {
    return IsPlainRelativePath(path) && path.back() != '/';
}

}  // namespace

PackageReader& PackageReader::Instance() {
    static PackageReader reader;
    return reader;
}

bool PackageReader::Exists(std::string_view path, bool isLua) {
    // entryName may take lock_ itself, so it runs before this method locks; the reverse order
    // would lock twice.
    const auto name = entryName(path, isLua);
    if (!name) return false;
    std::lock_guard lock(lock_);
    PackageSource* source = sourceLocked();
    return source != nullptr && source->Size(*name).has_value();
}

std::uint32_t PackageReader::Size(std::string_view path, bool isLua) {
    const auto name = entryName(path, isLua);
    if (!name) return 0;
    std::lock_guard lock(lock_);
    PackageSource* source = sourceLocked();
    const auto size = source != nullptr ? source->Size(*name) : std::nullopt;
    // A size that does not fit is reported as 0, not truncated: 4294967301 would otherwise come
    // out as 5.
    if (!size || *size > std::numeric_limits<std::uint32_t>::max()) return 0;
    return static_cast<std::uint32_t>(*size);
}

std::size_t PackageReader::ReadInto(std::string_view path, std::span<std::uint8_t> buffer, bool isLua) {
    const auto name = entryName(path, isLua);
    if (!name || buffer.empty()) return 0;
    std::lock_guard lock(lock_);
    PackageSource* source = sourceLocked();
    return source != nullptr ? source->Read(*name, buffer) : 0;
}

void PackageReader::ReadWhole(std::string_view path, std::uint8_t* buffer, bool isLua) {
    const auto name = entryName(path, isLua);
    if (!name || buffer == nullptr) return;
    std::lock_guard lock(lock_);
    PackageSource* source = sourceLocked();
    // No buffer length is passed, so the caller must provide at least the bytes Size reports for
    // the same path and flag.
    const auto size = source != nullptr ? source->Size(*name) : std::nullopt;
    if (!size || *size == 0 || *size > std::numeric_limits<std::uint32_t>::max()) return;
    source->Read(*name, {buffer, static_cast<std::size_t>(*size)});
}

void PackageReader::SetScriptFolder(std::string folder) {
    // entryName joins by plain appending, so "lua" must become "lua/"; an empty folder stays empty
    // and adds nothing.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::lock_guard lock(lock_);
    scriptFolder_ = std::move(folder);
}

std::string PackageReader::ScriptFolder() const {
    std::lock_guard lock(lock_);
    return scriptFolder_;
}

void PackageReader::Close() {
    std::lock_guard lock(lock_);
    source_.reset();
    openedPath_.clear();
}

std::optional<std::string> PackageReader::entryName(std::string_view path, bool isLua) const {
    if (!isFileName(path)) return std::nullopt;
    std::string name = kAssetFolder;
    if (isLua) {
        std::lock_guard lock(lock_);
        name += scriptFolder_;
    }
    name += path;
    // The script folder is the app's setting, but it must not lead out of the assets either.
    if (!IsPlainRelativePath(name)) return std::nullopt;
    return name;
}

// A package that could not be opened is tried again on the next call: it may appear later.
PackageSource* PackageReader::sourceLocked() {
    // The caller must hold lock_ and use the returned pointer only while holding it, since Close
    // or a changed data path destroys the source.
    const std::string& path = Application::dataPath();
    if (source_ && openedPath_ == path) return source_.get();
    source_ = OpenPackageSource(path);
    openedPath_ = source_ ? path : std::string();
    return source_.get();
}

}  // namespace engine

extern "C" {

// Null is tested first because building a string_view from a null pointer is undefined.
bool DllAUIsFileExist(const char* path, int32_t isLua) {
    return path != nullptr && engine::PackageReader::Instance().Exists(path, isLua != 0);
}

uint32_t DllAUGetFileSize(const char* path, int32_t isLua) {
    return path != nullptr ? engine::PackageReader::Instance().Size(path, isLua != 0) : 0;
}

void DllAUGetFileContent(const char* path, uint8_t* buffer, int32_t isLua) {
    if (path != nullptr) engine::PackageReader::Instance().ReadWhole(path, buffer, isLua != 0);
}

void* DllAUCreateInstance() { return &engine::PackageReader::Instance(); }

// Only the opened source is dropped: the shared reader lives on, and a later request opens the
// package again.
void DllAUDestroyInstance() { engine::PackageReader::Instance().Close(); }
}
