/*
 * Binds the effect's finish timer as a Lua class whose methods and fields map straight onto the
 * component's members.
 */
#include "effects/lua/LuaParticleEventExport.h"

#include "core/lua/bind/LuaClass.h"
#include "effects/playback/LuaParticleEvent.h"

using LPE = LuaParticleEvent;

// Scripts can assign complete but not read it back; the assignment runs SetComplete.
void LuaParticleEventExport::Register(lua_State* L) {
    LuaClass<LPE>(L, kName)
        .Base<engine::Behaviour>()
        .Delegate("GameObjectDelegate")
        .Method("Reset", &LPE::Reset)
        .Method("Execute", &LPE::Execute)
        .Method("Pause", &LPE::Pause)
        .Method("UpdateSpeed", &LPE::UpdateSpeed)
        .WriteOnlyProperty("complete", &LPE::SetComplete)
        .Field("isUseUI", &LPE::isUseUI)
        .Field("UnscaledTime", &LPE::UnscaledTime)
        .Field("mTotalTime", &LPE::mTotalTime);
}
