#include "core/ApkUtils.h"

#include "engine/PackageReader.h"

bool ApkUtils::IsFileExist(const std::string& fn, bool isLua) { return DllAUIsFileExist(fn.c_str(), isLua); }

std::uint32_t ApkUtils::GetFileSize(const std::string& fn, bool isLua) {
    return DllAUGetFileSize(fn.c_str(), isLua);
}

// The fill is bounded by the array, so a package that changed since the size was taken cannot
// overrun it; what was not filled is cut off rather than handed out as zeros.
std::vector<std::uint8_t> ApkUtils::GetFileContent(const std::string& fn, bool isLua) {
    std::vector<std::uint8_t> bytes(GetFileSize(fn, isLua));
    if (bytes.empty()) return bytes;
    bytes.resize(engine::PackageReader::Instance().ReadInto(fn, bytes, isLua));
    return bytes;
}

void* ApkUtils::CreateInstance() { return DllAUCreateInstance(); }

void ApkUtils::DestroyInstance() { DllAUDestroyInstance(); }
