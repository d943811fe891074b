/*
 * Exposes the battle markers, the gyroscope control and the path dot type to Lua. One register
 * function per larger class binds its members, and the setter helper turns a reference member into
 * a function that accepts a plain pointer. ListComponentTypes separately enters component names,
 * including two types that get no script class from Register.
 */
#include "battle/lua/MarkersExport.h"

#include "battle/cameras/GyroscopeControl.h"
#include "battle/cameras/HeroShowCamera.h"
#include "battle/markers/BattleStateItem.h"
#include "battle/markers/BattleValueItem.h"
#include "battle/paths/DotType.h"
#include "battle/paths/PathEditor.h"
#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"

namespace e = engine;

namespace {

// Deduces the class and target type from the member pointer, so a script can assign only the type
// that the member refers to.
template <class T, class U>
auto setter(e::Ref<U> T::*field) {
    // Captures the member pointer by value, so the returned function stays valid after this call
    // ends.
    return [field](T& item, U* value) { item.*field = value; };
}

void registerStateItem(lua_State* L) {
    using S = BattleStateItem;
    // The three references can be set but not read back; Height works both ways.
    LuaClass<S>(L, "BattleStateItem")
        .Base<e::Behaviour>()
        .WriteOnlyProperty("ActorTR", setter(&S::m_actorTR))
        .WriteOnlyProperty("BattleCamera", setter(&S::m_battleCamera))
        .WriteOnlyProperty("NguiCamera", setter(&S::m_nguiCamera))
        .Property("Height", [](S& s) { return s.m_height; }, [](S& s, float h) { s.m_height = h; });
}

void registerValueItem(lua_State* L) {
    using V = BattleValueItem;
    // Text and Image can only be read. The three references, write-only on the state item, can be
    // read here as well, through get() on the stored reference.
    LuaClass<V>(L, "BattleValueItem")
        .Base<e::Behaviour>()
        .Property("Text", [](V& v) { return v.mText.get(); })
        .Property("Image", [](V& v) { return v.mImage.get(); })
        .Property("Height", [](V& v) { return v.m_height; }, [](V& v, float h) { v.m_height = h; })
        .Property("Offset_X", [](V& v) { return v.m_offset_x; }, [](V& v, float x) { v.m_offset_x = x; })
        .Property("HP_Height", [](V& v) { return v.m_HP_Height; }, [](V& v, float h) { v.m_HP_Height = h; })
        .Property("ActorTR", [](V& v) { return v.m_actorTR.get(); }, setter(&V::m_actorTR))
        .Property("BattleCamera", [](V& v) { return v.m_battleCamera.get(); }, setter(&V::m_battleCamera))
        .Property("NguiCamera", [](V& v) { return v.m_nguiCamera.get(); }, setter(&V::m_nguiCamera))
        .Method("InitTweens", &V::InitTweens)
        .Method("UpdateSpeed", &V::UpdateSpeed)
        .Method("PreGetY", &V::PreGetY)
        .Method("StartTween", &V::StartTween);
}

void registerGyroscope(lua_State* L) {
    using G = GyroscopeControl;
    // Most values are bound straight to their members, so a script's write takes effect without
    // further code. UpdateRate alone goes through a getter and setter pair; keep it that way so
    // that setUpdateRate runs on each change.
    LuaClass<G>(L, "GyroscopeControl")
        .Base<e::Behaviour>()
        .Field("supportGyroscope", &G::supportGyroscope)
        .Field("m_EditorDebugInput", &G::m_EditorDebugInput)
        .Field("m_GyroInput", &G::m_GyroInput)
        .Field("m_OffsetXFactor", &G::m_OffsetXFactor)
        .Field("m_CurEuler", &G::m_CurEuler)
        .Field("m_GyroFactor", &G::m_GyroFactor)
        .Field("m_CameraInitEuler", &G::m_CameraInitEuler)
        .Field("m_CameraInitPos", &G::m_CameraInitPos)
        .Field("m_GyroMaxY", &G::m_GyroMaxY)
        .Field("Speed", &G::Speed)
        .Field("m_MaxEulerY", &G::m_MaxEulerY)
        .Field("m_MinEulerY", &G::m_MinEulerY)
        .Property("UpdateRate", &G::UpdateRate, &G::setUpdateRate);
}

}  // namespace

void MarkersExport::Register(lua_State* L) {
    registerStateItem(L);
    registerValueItem(L);
    registerGyroscope(L);
    // Bound on Component, unlike the three classes above, which build on Behaviour.
    LuaClass<DotType>(L, "DotType").Base<e::Component>().Field("isSeaArea", &DotType::isSeaArea);
}

void MarkersExport::ListComponentTypes() {
    ComponentTypes::Add<BattleStateItem>("BattleStateItem");
    ComponentTypes::Add<BattleValueItem>("BattleValueItem");
    ComponentTypes::Add<GyroscopeControl>("GyroscopeControl");
    // HeroShowCamera and PathEditor are listed by name only; Register binds no members for them.
    ComponentTypes::Add<HeroShowCamera>("HeroShowCamera");
    ComponentTypes::Add<PathEditor>("PathEditor");
    ComponentTypes::Add<DotType>("DotType");
}
