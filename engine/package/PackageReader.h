#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/package/PackageSource.h"

namespace engine {

// The app's native support library: reads files of the app package at Application::dataPath(),
// a zip file or, for development, a folder with the same layout. Paths are relative to the
// package's asset folder ("assets/"); script paths (isLua) are relative to the script folder
// below it. A path that is empty, absolute, names a folder or holds a ".." segment is absent.
// The archive stays open until the data path changes or Close is called.
class PackageReader {
public:
    static constexpr const char* kAssetFolder = "assets/";
    static constexpr const char* kDefaultScriptFolder = "Bundles/Android/";

    static PackageReader& Instance();

    bool Exists(std::string_view path, bool isLua);
    // 0 when the file is absent, and for a file too large to report in 32 bits.
    std::uint32_t Size(std::string_view path, bool isLua);
    // Copies at most buffer.size() bytes; returns how many were copied (0 when absent).
    std::size_t ReadInto(std::string_view path, std::span<std::uint8_t> buffer, bool isLua);
    // The native contract: the caller has sized the buffer with Size.
    void ReadWhole(std::string_view path, std::uint8_t* buffer, bool isLua);

    // The folder below "assets/" that script paths are looked up in; the app sets it to its
    // resource tree ("Bundles/<platform name>/").
    void SetScriptFolder(std::string folder);
    std::string ScriptFolder() const;

    // Releases the open archive; the next call opens the package again.
    void Close();

private:
    PackageReader() = default;

    std::optional<std::string> entryName(std::string_view path, bool isLua) const;
    PackageSource* sourceLocked();

    mutable std::mutex lock_;
    std::string openedPath_;
    std::unique_ptr<PackageSource> source_;
    std::string scriptFolder_ = kDefaultScriptFolder;
};

}  // namespace engine

// The library's C entry points: paths are UTF-8 and zero-terminated, isLua is a 32-bit boolean.
extern "C" {
bool DllAUIsFileExist(const char* path, int32_t isLua);
uint32_t DllAUGetFileSize(const char* path, int32_t isLua);
void DllAUGetFileContent(const char* path, uint8_t* buffer, int32_t isLua);
void* DllAUCreateInstance();
void DllAUDestroyInstance();
}
