/*
 * Registers two unrelated small components with Lua, the projectile fade-out and the exposure
 * tween, each with its settings and its calls.
 */
#include "effects/lua/SmallEffectComponentsExport.h"

#include "core/lua/bind/LuaClass.h"
#include "effects/components/ExposureTween.h"
#include "effects/components/ParticleProjectileFadeOut.h"
#include "effects/lua/EngineRefs.h"

void SmallEffectComponentsExport::Register(lua_State* L) {
    // The class object is named, not a temporary, because the enginerefs helper below needs it to
    // add the HideImmediate list after the chain has ended.
    LuaClass<ParticleProjectileFadeOut> fade(L, "ParticleProjectileFadeOut");
    fade.Base<engine::Behaviour>()
        .Field("FadeOutTime", &ParticleProjectileFadeOut::FadeOutTime)
        .Method("SetActiveImmediate", &ParticleProjectileFadeOut::SetActiveImmediate);
    enginerefs::List(fade, "HideImmediate", &ParticleProjectileFadeOut::HideImmediate);
    LuaClass<ExposureTween>(L, "ExposureTween")
        .Base<engine::Behaviour>()
        .Field("exposure", &ExposureTween::exposure)
        .Field("mExposure", &ExposureTween::mExposure)
        .Field("mDelta", &ExposureTween::mDelta)
        .Method("SetDelta", &ExposureTween::SetDelta)
        .Method("SetEaseEnabled", &ExposureTween::SetEaseEnabled);
}
