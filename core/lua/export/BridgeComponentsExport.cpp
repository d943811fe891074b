#include "core/lua/export/BridgeComponentsExport.h"

#include <utility>

#include "core/lua/LuaAnimationEvent.h"
#include "core/lua/LuaBehaviourEvent.h"
#include "core/lua/MonoBehaviourOnDestroy.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/scene/Behaviour.h"

void BridgeComponentsExport::RegisterLuaBehaviourEvent(lua_State* L) {
    LuaClass<LuaBehaviourEvent>(L, kLuaBehaviourEvent)
        .Base<engine::Behaviour>()
        .Field("luaTable", &LuaBehaviourEvent::luaTable);
}

// "callback" has a setter only: reading it gives nil.
void BridgeComponentsExport::RegisterLuaAnimationEvent(lua_State* L) {
    LuaClass<LuaAnimationEvent> cls(L, kLuaAnimationEvent);
    cls.Base<engine::Behaviour>().Method("AnimationEvent", &LuaAnimationEvent::AnimationEvent).Delegate("StringDelegate");
    LuaClassTables::Add(L, LuaClasses::Of<LuaAnimationEvent>(), LuaClassTables::Slot::Setter, "callback",
                        LuaMakeOverload([](LuaAnimationEvent& self, LuaAnimationEvent::StringDelegate callback) {
                            self.setCallback(std::move(callback));
                        }));
}

void BridgeComponentsExport::RegisterMonoBehaviourOnDestroy(lua_State* L) {
    LuaClass<MonoBehaviourOnDestroy>(L, kMonoBehaviourOnDestroy)
        .Base<engine::Behaviour>()
        .Field("onDispose", &MonoBehaviourOnDestroy::onDispose)
        .Delegate("OnDisposeFunc");
}
