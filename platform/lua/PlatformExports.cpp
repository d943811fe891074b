#include "platform/lua/PlatformExports.h"

#include "core/lua/export/ComponentTypes.h"
#include "core/lua/bind/LuaBindings.h"
#include "platform/VQRNotification.h"
#include "platform/VQRSDK.h"
#include "platform/lua/VQRNotificationExport.h"
#include "platform/lua/VQRSDKExport.h"
#include "platform/lua/VQRUtilsPlatformExport.h"

namespace {

struct Export {
    const char* name;
    void (*binder)(lua_State* L);
};

constexpr Export kExports[] = {
    {VQRSDKExport::kName, &VQRSDKExport::Register},
    {VQRNotificationExport::kName, &VQRNotificationExport::Register},
};

}  // namespace

// Both are scene singletons: scripts may find them but not add a second one.
void PlatformExports::Register() {
    ComponentTypes::AddFindOnly<VQRSDK>("VQRSDK");
    ComponentTypes::AddFindOnly<VQRNotification>("VQRNotification");
    VQRUtilsExport::Add(VQRUtilsPlatformExport::kName, &VQRUtilsPlatformExport::Add);
    for (const Export& e : kExports) LuaBindings::Register(e.name, e.binder);
}

void PlatformExports::Unregister() {
    VQRUtilsExport::Remove(VQRUtilsPlatformExport::kName);
    for (const Export& e : kExports) LuaBindings::Unregister(e.name);
}
