/*
 * Adds three static constraint functions to the VQRUtils binding the caller passes in; it creates
 * no Lua class itself.
 */
#include "battle/lua/VQRUtilsPhysicsExport.h"

#include "engine/physics/Rigidbody.h"

void VQRUtilsPhysicsExport::Add(LuaClass<VQRUtils>& utils) {
    utils.Static("SetRigidbodyConstraintsMove", &VQRUtils::SetRigidbodyConstraintsMove)
        .Static("SetRigidbodyConstraintsAtk", &VQRUtils::SetRigidbodyConstraintsAtk)
        .Static("SetRigidbodyConstraints", &VQRUtils::SetRigidbodyConstraints);
}
