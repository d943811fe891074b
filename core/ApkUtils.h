#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The framework's side of the native support library that reads files inside the app package.
// Paths are relative to the package's asset folder; isLua marks a script's resource path.
class ApkUtils {
public:
    static bool IsFileExist(const std::string& fn, bool isLua);
    static std::uint32_t GetFileSize(const std::string& fn, bool isLua);
    // Sized by GetFileSize, so an absent file gives an empty array.
    static std::vector<std::uint8_t> GetFileContent(const std::string& fn, bool isLua);
    static void* CreateInstance();
    static void DestroyInstance();
};
