/*
 * Binds three behaviour components, each through its own function so that each can be listed as a
 * separate export. All declare engine::Behaviour as their base, which must already be bound.
 */
#include "core/lua/export/BridgeComponentsExport.h"

#include "core/lua/LuaAnimationEvent.h"
#include "core/lua/LuaBehaviourEvent.h"
#include "core/lua/MonoBehaviourOnDestroy.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/scene/Behaviour.h"

void BridgeComponentsExport::RegisterLuaBehaviourEvent(lua_State* L) {
    LuaClass<LuaBehaviourEvent>(L, kLuaBehaviourEvent)
        .Base<engine::Behaviour>()
        .Property("luaTable", &LuaBehaviourEvent::luaTable, &LuaBehaviourEvent::setLuaTable);
}

// Only a setter is bound for callback, so scripts can assign it but not read it back.
void BridgeComponentsExport::RegisterLuaAnimationEvent(lua_State* L) {
    LuaClass<LuaAnimationEvent>(L, kLuaAnimationEvent)
        .Base<engine::Behaviour>()
        .Method("AnimationEvent", &LuaAnimationEvent::AnimationEvent)
        .WriteOnlyProperty("callback", &LuaAnimationEvent::setCallback)
        .Delegate("StringDelegate");
}

// onDispose is bound as a data member, with no setter function in between.
void BridgeComponentsExport::RegisterMonoBehaviourOnDestroy(lua_State* L) {
    LuaClass<MonoBehaviourOnDestroy>(L, kMonoBehaviourOnDestroy)
        .Base<engine::Behaviour>()
        .Field("onDispose", &MonoBehaviourOnDestroy::onDispose)
        .Delegate("OnDisposeFunc");
}
