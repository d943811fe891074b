/*
 * Binds VQRNotification to a Lua state on top of engine::Behaviour, looking the instance up on
 * each read and exposing onAppPause as a field.
 */
#include "platform/lua/VQRNotificationExport.h"

#include "core/lua/bind/LuaClass.h"
#include "engine/scene/Behaviour.h"
#include "platform/VQRNotification.h"

void VQRNotificationExport::Register(lua_State* L) {
    LuaClass<VQRNotification>(L, kName)
        .Base<engine::Behaviour>()
        .StaticProperty("Instance", [] { return VQRNotification::Instance(); })
        .Field("onAppPause", &VQRNotification::onAppPause)
        .Delegate("NotifyCallback");
}
