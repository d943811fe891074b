/*
 * Exposes the two click-checking components to scripts, mostly for reading: their properties have
 * getters and no setters, so a script can inspect the cameras, target and event system but not
 * replace them.
 */
#include "ui/lua/ClickTrailComponentsExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/EventSystemCheckClick.h"
#include "ui/RayCheckClick.h"

void ClickTrailComponentsExport::Register(lua_State* L) {
    // The getters unwrap the component's references with get(), so a script receives the object
    // itself; mp is returned as a copy.
    LuaClass<RayCheckClick>(L, "RayCheckClick")
        .Base<engine::Behaviour>()
        .Method("TarRaycast", &RayCheckClick::TarRaycast)
        .Property("UIcam", [](RayCheckClick& c) { return c.UIcam.get(); })
        .Property("cam", [](RayCheckClick& c) { return c.cam.get(); })
        .Property("mp", [](RayCheckClick& c) { return c.mp; })
        .Property("targetTransform", [](RayCheckClick& c) { return c.targetTransform.get(); });
    LuaClass<EventSystemCheckClick>(L, "EventSystemCheckClick")
        .Base<engine::Behaviour>()
        .Property("sys", [](EventSystemCheckClick& c) { return c.sys.get(); });
}

void ClickTrailComponentsExport::ListComponentTypes() {
    ComponentTypes::Add<RayCheckClick>("RayCheckClick");
    ComponentTypes::Add<EventSystemCheckClick>("EventSystemCheckClick");
}
