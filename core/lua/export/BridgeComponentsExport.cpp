#include "core/lua/export/BridgeComponentsExport.h"

#include <utility>

#include "core/lua/LuaAnimationEvent.h"
#include "core/lua/LuaBehaviourEvent.h"
#include "core/lua/MonoBehaviourOnDestroy.h"
#include "core/lua/bind/LuaBindings.h"
#include "core/lua/bind/LuaClass.h"
#include "core/lua/export/ComponentTypes.h"
#include "engine/scene/Behaviour.h"

void BridgeComponentsExport::Register() {
    ComponentTypes::Add<LuaBehaviourEvent>("LuaBehaviourEvent");
    ComponentTypes::Add<LuaAnimationEvent>("LuaAnimationEvent");
    ComponentTypes::Add<MonoBehaviourOnDestroy>("MonoBehaviourOnDestroy");
    LuaBindings::Register("LuaBehaviourEvent", &RegisterLuaBehaviourEvent);
    LuaBindings::Register("LuaAnimationEvent", &RegisterLuaAnimationEvent);
    LuaBindings::Register("MonoBehaviourOnDestroy", &RegisterMonoBehaviourOnDestroy);
}

void BridgeComponentsExport::RegisterLuaBehaviourEvent(lua_State* L) {
    LuaClass<LuaBehaviourEvent>(L, "LuaBehaviourEvent")
        .Base<engine::Behaviour>()
        .Field("luaTable", &LuaBehaviourEvent::luaTable);
}

// "callback" has a setter only: reading it gives nil.
void BridgeComponentsExport::RegisterLuaAnimationEvent(lua_State* L) {
    LuaClass<LuaAnimationEvent> cls(L, "LuaAnimationEvent");
    cls.Base<engine::Behaviour>().Method("AnimationEvent", &LuaAnimationEvent::AnimationEvent).Delegate("StringDelegate");
    LuaClassTables::Add(L, LuaClasses::Of<LuaAnimationEvent>(), LuaClassTables::Slot::Setter, "callback",
                        LuaMakeOverload([](LuaAnimationEvent& self, LuaAnimationEvent::StringDelegate callback) {
                            self.setCallback(std::move(callback));
                        }));
}

void BridgeComponentsExport::RegisterMonoBehaviourOnDestroy(lua_State* L) {
    LuaClass<MonoBehaviourOnDestroy>(L, "MonoBehaviourOnDestroy")
        .Base<engine::Behaviour>()
        .Field("onDispose", &MonoBehaviourOnDestroy::onDispose)
        .Delegate("OnDisposeFunc");
}
