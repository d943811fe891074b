/*
 * Turns an object a little each frame, by an angle that depends on the frame's length: at speed 10
 * a frame of 0.02 s turns it 0.2 degrees.
 */
#include "effects/components/Rotation.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void Rotation::Update() {
    const float a = engine::Time::deltaTime() * speedRot;
    engine::Vector3 turn;
    switch (axis) {
        case RotationAxis::All: turn = {a, a, a}; break;
        case RotationAxis::Y: turn = {0, a, 0}; break;
        case RotationAxis::X: turn = {a, 0, 0}; break;
        case RotationAxis::Z: turn = {0, 0, a}; break;
        // An axis value outside the enum leaves the rotation untouched.
        default: return;
    }
    engine::Transform& pose = *transform();
    // Multiplying on the right applies the turn in the object's own axes.
    pose.setLocalRotation(pose.localRotation() * engine::Quaternion::Euler(turn));
}

engine::Component* Rotation::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<Rotation>();
    copy->setEnabled(enabled());
    copy->axis = axis;
    copy->speedRot = speedRot;
    return copy;
}
