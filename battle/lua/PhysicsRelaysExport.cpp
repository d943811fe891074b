/*
 * Binds the rigid body and the two mini-game relays to Lua and lists their component types by
 * name. Register builds each class binding, and addRelayFunctions then adds the shared field and
 * callback setters to both relays. ListComponentTypes also adds SkillPhysics, for which Register
 * creates no Lua class.
 */
#include "battle/lua/PhysicsRelaysExport.h"

#include <utility>

#include "battle/relays/ShootGameBox.h"
#include "battle/relays/ShootGameBox2D.h"
#include "battle/relays/SkillPhysics.h"
#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Both relays offer the same functions; only their delegate types differ.
template <class B>
void addRelayFunctions(LuaClass<B>&& relay) {
    // The member pointers are taken from B, so a function bound here must exist under the same
    // name in both relays, or the template does not compile.
    relay.Field("modelIndex", &B::modelIndex)
        .Method("addUpdateCallBack", &B::addUpdateCallBack)
        .Method("addCollisionMoreCallBack", &B::addCollisionMoreCallBack)
        .Method("addCollisionEnterCallBack", &B::addCollisionEnterCallBack)
        .Method("addCollisionExitCallBack", &B::addCollisionExitCallBack)
        .Method("addCollisionStayCallBack", &B::addCollisionStayCallBack)
        .Method("addTrigerMoreCallBack", &B::addTrigerMoreCallBack)
        .Method("addTrigerEnterCallBack", &B::addTrigerEnterCallBack)
        .Method("addTrigerStayCallBack", &B::addTrigerStayCallBack)
        .Method("addTrigerExitCallBack", &B::addTrigerExitCallBack);
}

}  // namespace

void PhysicsRelaysExport::Register(lua_State* L) {
    // constraints gets a getter alone, cast to int, so scripts see a plain number.
    LuaClass<engine::Rigidbody>(L, "Rigidbody")
        .Base<engine::Component>()
        .Property("constraints", [](engine::Rigidbody& b) { return static_cast<int>(b.constraints); })
        .Field("isKinematic", &engine::Rigidbody::isKinematic)
        .Field("useGravity", &engine::Rigidbody::useGravity);
    // addRelayFunctions takes an rvalue reference to LuaClass<B>, so the result of the chain is
    // moved to bind to it; the temporary lives until the statement ends.
    addRelayFunctions(std::move(LuaClass<ShootGameBox>(L, "ShootGameBox")
                                    .Base<engine::Behaviour>()
                                    .Delegate("CompleteDelegate")
                                    .Delegate("CompleteDelegateCommon")));
    addRelayFunctions(std::move(LuaClass<ShootGameBox2D>(L, "ShootGameBox2D").Base<engine::Behaviour>().Delegate("CompleteDelegate")));
}

void PhysicsRelaysExport::ListComponentTypes() {
    ComponentTypes::Add<engine::Rigidbody>("Rigidbody");
    ComponentTypes::Add<ShootGameBox>("ShootGameBox");
    ComponentTypes::Add<ShootGameBox2D>("ShootGameBox2D");
    ComponentTypes::Add<SkillPhysics>("SkillPhysics");
}
