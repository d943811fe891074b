#include "resources/lua/ResourcesExports.h"

#include "core/lua/bind/LuaBindings.h"
#include "core/lua/bind/LuaEnum.h"
#include "resources/DownloadStatus.h"
#include "resources/lua/ResManagerExport.h"
#include "resources/lua/VQRUtilsResourcesExport.h"

namespace {

constexpr const char* kDownloadStatus = "DownloadStatus";

void RegisterDownloadStatus(lua_State* L) {
    LuaEnum<DownloadStatus>(L, kDownloadStatus,
                            {{"Progress", DownloadStatus::Progress},
                             {"Success", DownloadStatus::Success},
                             {"Failed", DownloadStatus::Failed}});
}

}  // namespace

void ResourcesExports::Register() {
    VQRUtilsExport::Add(VQRUtilsResourcesExport::kName, &VQRUtilsResourcesExport::Add);
    LuaBindings::Register(kDownloadStatus, &RegisterDownloadStatus);
    LuaBindings::Register(ResManagerExport::kName, &ResManagerExport::Register);
}

void ResourcesExports::Unregister() {
    VQRUtilsExport::Remove(VQRUtilsResourcesExport::kName);
    LuaBindings::Unregister(kDownloadStatus);
    LuaBindings::Unregister(ResManagerExport::kName);
}
