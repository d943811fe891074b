/*
 * Connects the platform bindings to the shared Lua registries. Register enters the component
 * types, then the extra VQRUtils functions, then the export table; Unregister takes back the
 * functions and the table.
 */
#include "platform/lua/PlatformExports.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaBindings.h"
#include "platform/VQRNotification.h"
#include "platform/VQRSDK.h"
#include "platform/lua/ChatInputExport.h"
#include "platform/lua/KeyboardWrapperExport.h"
#include "platform/lua/VQRNotificationExport.h"
#include "platform/lua/VQRSDKExport.h"
#include "platform/lua/VQRUtilsPlatformExport.h"

namespace {

// Each entry pairs a script name with the function that binds it. Register and Unregister pass
// this same table, so an export added here is covered by both.
constexpr LuaBindings::Export kExports[] = {
    {VQRSDKExport::kName, &VQRSDKExport::Register},
    {VQRNotificationExport::kName, &VQRNotificationExport::Register},
    {KeyboardWrapperExport::kName, &KeyboardWrapperExport::Register},
    {ChatInputExport::kName, &ChatInputExport::Register},
};

}  // namespace

// Both are scene singletons: scripts may find them but not add a second one.
void PlatformExports::Register() {
    ComponentTypes::AddFindOnly<VQRSDK>("VQRSDK");
    ComponentTypes::AddFindOnly<VQRNotification>("VQRNotification");
    ChatInputExport::ListComponentTypes();
    VQRUtilsExport::Add(VQRUtilsPlatformExport::kName, &VQRUtilsPlatformExport::Add);
    LuaBindings::Register(kExports);
}

void PlatformExports::Unregister() {
    VQRUtilsExport::Remove(VQRUtilsPlatformExport::kName);
    LuaBindings::Unregister(kExports);
}
