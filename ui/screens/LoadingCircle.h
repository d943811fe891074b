/*
 * Declares the spinner's state and its tuning values. VisitFields is the list that both the
 * template reader and CloneOnto walk, so a field missing from it is neither read nor copied.
 */
#pragma once
#include "engine/scene/ScriptBehaviour.h"
#include "engine/templates/TreeRef.h"

namespace engine {
class Image;
}

// A spinner whose arc grows and shrinks: both ends turn, each fastest at 180 degrees and
// slowest at 0 and 360, while the inner ring turns steadily.
class LoadingCircle : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(LoadingCircle)
public:
    engine::TreeRef<engine::Image> circle;
    engine::TreeRef<engine::Image> circle_inner;
    float speed = 1;
    // Scales a base rate of 30 degrees per second for the inner ring.
    float innerSpeed = 1;
    float maxArcAngle = 120;
    // Start sets both angles again through Init, so values from a template or a copy last only
    // until then.
    float headAngle = 0;
    float tailAngle = 0;
    // Added to both ends' rate at every angle; it keeps them moving at 0 and 360, where the
    // varying part falls to zero.
    float speedRangeFactor = 5;

    template <class Visit>
    static void VisitFields(Visit&& visit) {
        visit("circle", &LoadingCircle::circle);
        visit("circle_inner", &LoadingCircle::circle_inner);
        visit("speed", &LoadingCircle::speed);
        visit("innerSpeed", &LoadingCircle::innerSpeed);
        visit("maxArcAngle", &LoadingCircle::maxArcAngle);
        visit("headAngle", &LoadingCircle::headAngle);
        visit("tailAngle", &LoadingCircle::tailAngle);
        visit("speedRangeFactor", &LoadingCircle::speedRangeFactor);
    }

    void Init();
    void Start() override { Init(); }
    void Update() override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    float Turn(float angle, float dt) const;
};
