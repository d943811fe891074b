// The rigid-body constraint helpers of VQRUtils.
#include <stdexcept>

#include "core/VQRUtils.h"
#include "engine/physics/Rigidbody.h"

namespace {

using C = engine::RigidbodyConstraints;

// Replaces the whole constraint set of the body; a null body throws before anything is written.
void Set(engine::Rigidbody* body, C constraints) {
    if (body == nullptr) throw std::invalid_argument("no rigid body to constrain");
    body->constraints = constraints;
}

}  // namespace

// Leaves movement along X and Z and turning about Y free.
void VQRUtils::SetRigidbodyConstraintsMove(engine::Rigidbody* body) {
    Set(body, C::FreezePositionY | C::FreezeRotationX | C::FreezeRotationZ);
}

void VQRUtils::SetRigidbodyConstraintsAtk(engine::Rigidbody* body) { Set(body, C::FreezePositionY | C::FreezeRotation); }

// Flags left false free their axis, whatever was frozen before. With only posY, rotX and rotZ true
// the result equals SetRigidbodyConstraintsMove; all false gives None.
void VQRUtils::SetRigidbodyConstraints(engine::Rigidbody* body, bool posX, bool posY, bool posZ, bool rotX, bool rotY, bool rotZ) {
    C c = C::None;
    if (posX) c = c | C::FreezePositionX;
    if (posY) c = c | C::FreezePositionY;
    if (posZ) c = c | C::FreezePositionZ;
    if (rotX) c = c | C::FreezeRotationX;
    if (rotY) c = c | C::FreezeRotationY;
    if (rotZ) c = c | C::FreezeRotationZ;
    Set(body, c);
}
