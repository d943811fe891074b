/*
 * Exposes the two button effect components to Lua and, separately, lists them as component types.
 * Both steps use the same two name strings, so renaming a component means changing it in Register
 * and in ListComponentTypes.
 */
#include "effects/lua/ButtonEffectsExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "effects/buttons/ButtonEffectAdjust.h"
#include "effects/buttons/ButtonEffectCtrl.h"

void ButtonEffectsExport::Register(lua_State* L) {
    // "pc" has a getter but no setter: scripts can read the referenced object but not replace it.
    LuaClass<ButtonEffectCtrl>(L, "ButtonEffectCtrl")
        .Base<engine::Behaviour>()
        .Field("effectPath", &ButtonEffectCtrl::effectPath)
        .Property("pc", [](ButtonEffectCtrl& c) { return c.pc.get(); })
        .Method("Init", &ButtonEffectCtrl::Init)
        .Method("OnClick", &ButtonEffectCtrl::OnClick)
        .Method("OnEnd", &ButtonEffectCtrl::OnEnd);
    LuaClass<ButtonEffectAdjust>(L, "ButtonEffectAdjust")
        .Base<engine::Behaviour>()
        .Field("baseX", &ButtonEffectAdjust::baseX)
        .Field("baseY", &ButtonEffectAdjust::baseY)
        .Method("Init", &ButtonEffectAdjust::Init);
}

void ButtonEffectsExport::ListComponentTypes() {
    ComponentTypes::Add<ButtonEffectCtrl>("ButtonEffectCtrl");
    ComponentTypes::Add<ButtonEffectAdjust>("ButtonEffectAdjust");
}
