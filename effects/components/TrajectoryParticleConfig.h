#pragma once
#include <string>

#include "effects/model/PlayState.h"
#include "effects/playback/ParticleController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// One projectile of a clip: its effect, the wait before it flies and its speed. Set it WAITING
// with `duration` to start a flight.
class TrajectoryParticleConfig {
public:
    std::string clipName;
    engine::Ref<ParticleController> particle;
    float delayTime = 0;
    // World units per frame, not per second.
    float moveSpeed = 0;
    engine::Ref<engine::GameObject> particleIns;
    PlayState playState = PlayState::STOP;
    // The wait still to run.
    float duration = 0;

    // The flight is run by the trajectory component; the record itself does nothing.
    void Update(float /*dt*/) {}
};
