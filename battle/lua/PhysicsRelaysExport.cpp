#include "battle/lua/PhysicsRelaysExport.h"

#include "battle/relays/ShootGameBox.h"
#include "battle/relays/ShootGameBox2D.h"
#include "battle/relays/SkillPhysics.h"
#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/physics/Rigidbody.h"

namespace {

void registerBox(lua_State* L) {
    using B = ShootGameBox;
    LuaClass<B>(L, "ShootGameBox")
        .Base<engine::Behaviour>()
        .Delegate("CompleteDelegate")
        .Delegate("CompleteDelegateCommon")
        .Field("modelIndex", &B::modelIndex)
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

void registerBox2D(lua_State* L) {
    using B = ShootGameBox2D;
    LuaClass<B>(L, "ShootGameBox2D")
        .Base<engine::Behaviour>()
        .Delegate("CompleteDelegate")
        .Field("modelIndex", &B::modelIndex)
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
    LuaClass<engine::Rigidbody>(L, "Rigidbody")
        .Base<engine::Component>()
        .Property("constraints", [](engine::Rigidbody& b) { return static_cast<int>(b.constraints); })
        .Field("isKinematic", &engine::Rigidbody::isKinematic)
        .Field("useGravity", &engine::Rigidbody::useGravity);
    registerBox(L);
    registerBox2D(L);
}

void PhysicsRelaysExport::ListComponentTypes() {
    ComponentTypes::Add<engine::Rigidbody>("Rigidbody");
    ComponentTypes::Add<ShootGameBox>("ShootGameBox");
    ComponentTypes::Add<ShootGameBox2D>("ShootGameBox2D");
    ComponentTypes::Add<SkillPhysics>("SkillPhysics");
}
