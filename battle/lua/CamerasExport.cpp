/*
 * Exposes the battle and war cameras to Lua. Both classes share one helper for their common fields
 * and add their own fields and methods around it. The war camera also takes tables of transforms,
 * which a LuaValue specialization turns into a WarTargets view over a reused static list. That
 * view holds good only until the next table is read.
 */
#include "battle/lua/CamerasExport.h"

#include <string>
#include <vector>

#include "battle/cameras/BattleCamera.h"
#include "battle/cameras/WarCamera.h"
#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"

using engine::Transform;

namespace {

// The war camera's targets: the live transforms of a script's table, in its array order.
// Anything else the table holds (numbers, other objects, destroyed transforms) is skipped. The
// list is one reused scratch list, as the table is read every frame.
struct WarTargets {
    // Borrowed from the static list in LuaValue<WarTargets>::Check; this struct doesn't own or
    // copy it.
    const std::vector<Transform*>* items;
    WarCamera::Targets span() const { return {items->data(), items->size()}; }
};

}  // namespace

// Has to stand before the registrations below that take WarTargets, and outside the unnamed
// namespace, since it specializes a template declared elsewhere.
template <>
struct LuaValue<WarTargets> {
    static std::string Name() { return "table of Transform"; }
    // A missing or nil argument counts as a table, and Check turns it into an empty target list.
    static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index) || lua_type(L, index) == LUA_TTABLE; }
    static std::optional<WarTargets> Check(lua_State* L, int index) {
        // Keeps its capacity between calls, so repeated reads seldom allocate. Two WarTargets in
        // one call would share this list, and the second would overwrite the first.
        static std::vector<Transform*> scratch;
        if (!Is(L, index)) return std::nullopt;
        scratch.clear();
        if (lua_isnoneornil(L, index)) return WarTargets{&scratch};
        // Makes a relative index absolute, because lua_rawgeti pushes a value and would shift what
        // it points at. With three values on the stack, -1 becomes 3.
        if (index < 0) index = lua_gettop(L) + index + 1;
        const int count = static_cast<int>(lua_objlen(L, index));
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(L, index, i);
            if (!lua_isnil(L, -1) && LuaValue<Transform*>::Is(L, -1)) {
                // Tests both the conversion result and the pointer in it, so the list never holds
                // null.
                if (const auto target = LuaValue<Transform*>::Check(L, -1); target && *target) scratch.push_back(*target);
            }
            // Runs for skipped entries too, so the stack is back at its starting height after each
            // pass.
            lua_pop(L, 1);
        }
        return WarTargets{&scratch};
    }
};

namespace {

// The fields both cameras share, from their layers to their far clip.
template <class C>
void addFollowFields(LuaClass<C>& cls) {
    // Takes pointers to members of C, so a field renamed in just one of the cameras stops this
    // from compiling.
    cls.Field("layers", &C::layers)
        .Field("MoveSpeedMin", &C::MoveSpeedMin)
        .Field("MoveSpeedMax", &C::MoveSpeedMax)
        .Field("MoveMagnitudeMin", &C::MoveMagnitudeMin)
        .Field("MoveMagnitudeMax", &C::MoveMagnitudeMax)
        .Field("HeightMoveSpeed", &C::HeightMoveSpeed)
        .Field("FieldOfView", &C::FieldOfView)
        .Field("FarClipPlane", &C::FarClipPlane);
}

void registerBattleCamera(lua_State* L) {
    using C = BattleCamera;
    LuaClass<C> cls(L, "BattleCamera");
    cls.Base<engine::Behaviour>()
        .Field("AngleXMin", &C::AngleXMin)
        .Field("AngleXMax", &C::AngleXMax)
        .Field("HeightMin", &C::HeightMin)
        .Field("HeightMax", &C::HeightMax)
        .Field("InitHeight", &C::InitHeight)
        .Field("CameraAngleY1", &C::CameraAngleY1)
        .Field("CameraAngleY2", &C::CameraAngleY2)
        .Field("centerOffset", &C::centerOffset)
        .Field("Margin", &C::Margin);
    addFollowFields(cls);
    cls.Method("CreateCamera", &C::CreateCamera)
        .Method("CreateIdleCamera", &C::CreateIdleCamera)
        .Method("InitCamera", &C::InitCamera)
        .Method("SetHeroTransform", &C::SetHeroTransform)
        .Method("UpdateCamera", &C::UpdateCamera)
        .Method("GetCamera", &C::GetCamera)
        .Method("GetPosition", &C::GetPosition)
        .Method("SetVignette", &C::SetVignette)
        .Method("SetBloom", &C::SetBloom);
}

void registerWarCamera(lua_State* L) {
    using C = WarCamera;
    // InitCamera and UpdateCamera go through lambdas below, because the camera wants a Targets
    // span while the binding delivers WarTargets; the span is used up within the call.
    LuaClass<C> cls(L, "WarCamera");
    cls.Base<engine::Behaviour>()
        .Field("InitOffset", &C::InitOffset)
        .Field("AngleXMin", &C::AngleXMin)
        .Field("AngleXMax", &C::AngleXMax)
        .Field("HeightMin", &C::HeightMin)
        .Field("HeightMax", &C::HeightMax)
        .Field("CameraAngleY1", &C::CameraAngleY1)
        .Field("CameraAngleY2", &C::CameraAngleY2)
        .Field("Margin", &C::Margin);
    addFollowFields(cls);
    cls.Method("CreateCamera", &C::CreateCamera)
        .Method("InitCamera", [](C& c, WarTargets targets, bool isWeSide) { c.InitCamera(targets.span(), isWeSide); })
        .Method("UpdateCamera", [](C& c, WarTargets targets) { c.UpdateCamera(targets.span()); })
        .Method("Shake", &C::Shake)
        .Method("GetCamera", &C::GetCamera)
        .Method("GetPosition", &C::GetPosition);
}

}  // namespace

void CamerasExport::Register(lua_State* L) {
    registerBattleCamera(L);
    registerWarCamera(L);
}

// Lists the names under which the two cameras are known as component types, apart from the script
// classes that Register sets up.
void CamerasExport::ListComponentTypes() {
    ComponentTypes::Add<BattleCamera>("BattleCamera");
    ComponentTypes::Add<WarCamera>("WarCamera");
}
