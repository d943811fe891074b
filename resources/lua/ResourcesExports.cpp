/*
 * Collects the subsystem's exports in one table and hands it to LuaBindings, each entry pairing a
 * script name with the function that binds it. The digests take another path: they are added to
 * VQRUtils, a class exported elsewhere, under a key of their own. Unregister must use that same
 * key and the same table to take both back.
 */
#include "resources/lua/ResourcesExports.h"

#include "core/lua/bind/LuaBindings.h"
#include "core/lua/bind/LuaEnum.h"
#include "resources/downloads/DownloadStatus.h"
#include "resources/lua/KitTypesExport.h"
#include "resources/lua/LightmapExport.h"
#include "resources/lua/ResCacheExport.h"
#include "resources/lua/ResManagerExport.h"
#include "resources/lua/SceneUtilsExport.h"
#include "resources/lua/ShaderCacheExport.h"
#include "resources/lua/VQRUtilsResourcesExport.h"
#include "resources/lua/WebManagerExport.h"

namespace {

// Shared by the export entry and the enum itself, so the two names cannot drift apart.
constexpr const char* kDownloadStatus = "DownloadStatus";

void RegisterDownloadStatus(lua_State* L) {
    LuaEnum<DownloadStatus>(L, kDownloadStatus,
                            {{"Progress", DownloadStatus::Progress},
                             {"Success", DownloadStatus::Success},
                             {"Failed", DownloadStatus::Failed}});
}

// The kit types come first: the ResCache and ShaderCache results are of those classes.
constexpr LuaBindings::Export kExports[] = {
    {kDownloadStatus, &RegisterDownloadStatus},
    {KitTypesExport::kName, &KitTypesExport::Register},
    {ResManagerExport::kName, &ResManagerExport::Register},
    {ResCacheExport::kName, &ResCacheExport::Register},
    {ShaderCacheExport::kName, &ShaderCacheExport::Register},
    {WebManagerExport::kName, &WebManagerExport::Register},
    {SceneUtilsExport::kName, &SceneUtilsExport::Register},
    {LightmapExport::kName, &LightmapExport::Register},
};

}  // namespace

// Component types are listed apart from kExports, since this step takes no interpreter.
void ResourcesExports::Register() {
    KitTypesExport::ListComponentTypes();
    LightmapExport::ListComponentTypes();
    VQRUtilsExport::Add(VQRUtilsResourcesExport::kName, &VQRUtilsResourcesExport::Add);
    LuaBindings::Register(kExports);
}

// Undoes the VQRUtils addition and the export table; the component type lists have no counterpart
// here.
void ResourcesExports::Unregister() {
    VQRUtilsExport::Remove(VQRUtilsResourcesExport::kName);
    LuaBindings::Unregister(kExports);
}
