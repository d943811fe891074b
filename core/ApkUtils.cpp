#include "core/ApkUtils.h"

#include "engine/package/PackageReader.h"

namespace {

// The library takes C strings: a name with a zero byte inside would be cut short there and name
// another file.
bool fitsCString(const std::string& fn) { return fn.find('\0') == std::string::npos; }

}  // namespace

bool ApkUtils::IsFileExist(const std::string& fn, bool isLua) {
    return fitsCString(fn) && DllAUIsFileExist(fn.c_str(), isLua);
}

std::uint32_t ApkUtils::GetFileSize(const std::string& fn, bool isLua) {
    return fitsCString(fn) ? DllAUGetFileSize(fn.c_str(), isLua) : 0;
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
