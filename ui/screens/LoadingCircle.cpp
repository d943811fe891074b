/*
 * Drives the spinner each frame: Init places the two ends of the arc, Turn moves each by its own
 * rate, and Update turns their gap into a fill amount and the head into a rotation.
 */
#include "ui/screens/LoadingCircle.h"

#include <cmath>

#include "engine/canvas/Image.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "ui/screens/ScreenFields.h"

void LoadingCircle::Init() {
    // With maxArcAngle 120 the head starts at -240 and the tail at -120, a third of the circle.
    headAngle = -180 - maxArcAngle * 0.5f;
    tailAngle = maxArcAngle * 0.5f - 180;
}

float LoadingCircle::Turn(float angle, float dt) const {
    const float h = std::fmod(std::abs(angle), 360.0f);
    // At speed 1 and factor 5 this gives 35 degrees per second at 180 and 5 at 0.
    return angle - speed * dt * (speedRangeFactor + 30 - std::abs(h - 180) / 6);
}

void LoadingCircle::Update() {
    const float dt = engine::Time::deltaTime();
    headAngle = Turn(headAngle, dt);
    tailAngle = Turn(tailAngle, dt);
    if (engine::Image* arc = circle.Get(*this)) {
        arc->setFillAmount((headAngle - tailAngle) / -360);
        arc->transform()->setLocalRotation(engine::Quaternion::Euler(0, 0, headAngle));
    }
    // Head -480 and tail -361 become -120 and -1, so the arc keeps its 119 degrees.
    if (tailAngle < -360) {
        headAngle = std::fmod(headAngle, 360.0f);
        tailAngle = std::fmod(tailAngle, 360.0f);
    }
    if (engine::Image* inner = circle_inner.Get(*this)) {
        engine::Transform* ring = inner->transform();
        ring->setLocalRotation(ring->localRotation() * engine::Quaternion::Euler(0, 0, innerSpeed * 30 * dt));
    }
}

engine::Component* LoadingCircle::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}
