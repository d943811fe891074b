/*
 * Makes the cloth particle and collider types known to Lua in two steps. Register declares script
 * classes with their inheritance but no members of their own, and ListComponentTypes enters the
 * component names, with and without the namespace prefix.
 */
#include "battle/lua/ClothComponentsExport.h"

#include <string>

#include "battle/cloth/ClothCapsuleCollider.h"
#include "battle/cloth/ClothParticle.h"
#include "battle/cloth/ClothParticleManager.h"
#include "battle/cloth/ClothRoundConeCollider.h"
#include "battle/cloth/ClothSphereCollider.h"
#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"

using namespace SimpleCloth;

namespace {

// For "ClothParticle" this adds that name and "SimpleCloth.ClothParticle", both for the same type.
template <class T>
void listBothNames(const char* name) {
    ComponentTypes::Add<T>(name);
    ComponentTypes::Add<T>(std::string("SimpleCloth.") + name);
}

}  // namespace

void ClothComponentsExport::Register(lua_State* L) {
    LuaClass<ClothParticle>(L, "SimpleCloth.ClothParticle").Base<engine::Behaviour>();
    // Declared ahead of the three shapes, which name it as their base.
    LuaClass<ClothCollider>(L, "SimpleCloth.ClothCollider").Base<engine::Behaviour>();
    LuaClass<ClothSphereCollider>(L, "SimpleCloth.ClothSphereCollider").Base<ClothCollider>();
    LuaClass<ClothCapsuleCollider>(L, "SimpleCloth.ClothCapsuleCollider").Base<ClothCollider>();
    LuaClass<ClothRoundConeCollider>(L, "SimpleCloth.ClothRoundConeCollider").Base<ClothCollider>();
}

// The base shape stands for no shape of its own: found, never added.
void ClothComponentsExport::ListComponentTypes() {
    listBothNames<ClothParticleManager>("ClothParticleManager");
    listBothNames<ClothParticle>("ClothParticle");
    // Written out for both names because listBothNames calls Add, which is not wanted for the base
    // shape.
    ComponentTypes::AddFindOnly<ClothCollider>("ClothCollider");
    ComponentTypes::AddFindOnly<ClothCollider>("SimpleCloth.ClothCollider");
    listBothNames<ClothSphereCollider>("ClothSphereCollider");
    listBothNames<ClothCapsuleCollider>("ClothCapsuleCollider");
    listBothNames<ClothRoundConeCollider>("ClothRoundConeCollider");
}
