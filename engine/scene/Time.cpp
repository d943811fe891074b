/*
 * Reads the current world's clock afresh on each call; inside a fixed step, deltaTime and time
 * report the fixed clock instead, so the same script code works in both passes.
 */
#include "engine/scene/Time.h"

#include "engine/scene/World.h"

namespace engine {
namespace {
const TimeState& state() {
    // Without a world the defaults show through: fixedDeltaTime reads 0.02 and timeScale 1.
    static const TimeState none;
    World* world = World::Current();
    return world ? world->time() : none;
}
}  // namespace

float Time::deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
float Time::smoothDeltaTime() { return state().smoothDeltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::time() { return state().inFixedStep ? state().fixedTime : state().time; }
float Time::unscaledTime() { return state().unscaledTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
float Time::fixedTime() { return state().fixedTime; }
float Time::timeScale() { return state().timeScale; }
double Time::realtimeSinceStartup() { return state().realtimeSinceStartup; }
int Time::frameCount() { return state().frameCount; }

void Time::setTimeScale(float scale) {
    // A negative scale is stored as 0.
    if (World* world = World::Current()) world->time().timeScale = scale < 0 ? 0 : scale;
}

}  // namespace engine
