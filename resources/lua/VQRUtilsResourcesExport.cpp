#include "resources/lua/VQRUtilsResourcesExport.h"

#include <string>

namespace {

// Scripts hold bytes and paths alike as strings, so the string form is the file form; the
// digest of bytes in hand is CalcMD5Bytes.
std::string DigestOfBytes(const std::string& bytes) {
    return VQRUtils::CalcMD5(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace

void VQRUtilsResourcesExport::Add(LuaClass<VQRUtils>& utils) {
    utils.Static("CompVersion", &VQRUtils::CompVersion)
        .Static("CalcMD5", [](const std::string& filePath) { return VQRUtils::CalcMD5(filePath); })
        .Static("CalcMD5Bytes", &DigestOfBytes)
        .Static("CalcMD5ByPath", &VQRUtils::CalcMD5ByPath)
        .StaticProperty("hexStringTable", [] {
            const auto& table = VQRUtils::hexStringTable();
            return std::vector<std::string>(table.begin(), table.end());
        });
}
