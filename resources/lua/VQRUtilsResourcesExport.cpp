#include "resources/lua/VQRUtilsResourcesExport.h"

#include <mutex>
#include <string>

#include "core/lua/bind/LuaRef.h"
#include "resources/lua/HexStringTable.h"

namespace {

// Scripts hold bytes and paths alike as strings, so the string form is the file form; the
// digest of bytes in hand is CalcMD5Bytes.
std::string DigestOfBytes(const std::string& bytes) {
    return VQRUtils::CalcMD5(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// A script holds no lock the framework could share, so the digests of scripts share one.
std::string DigestInThread(const std::string& filePath, const LuaRef&) {
    static std::mutex lock;
    return VQRUtils::CalcMD5InThread(filePath, lock);
}

}  // namespace

void VQRUtilsResourcesExport::Add(LuaClass<VQRUtils>& utils) {
    utils.Static("CompVersion", &VQRUtils::CompVersion)
        .Static("CalcMD5", [](const std::string& filePath) { return VQRUtils::CalcMD5(filePath); })
        .Static("CalcMD5Bytes", &DigestOfBytes)
        .Static("CalcMD5ByPath", &VQRUtils::CalcMD5ByPath)
        .Static("CalcMD5InThread", &DigestInThread)
        .Static("CalcMD5InThread", [](const std::string& filePath) { return DigestInThread(filePath, {}); })
        .StaticProperty("hexStringTable", [] { return HexStringTable{}; })
        .StaticProperty("isShowPrintLoaders", &VQRUtils::isShowPrintLoaders, &VQRUtils::isShowPrintLoaders);
}
