#pragma once

namespace engine {

// The clock of one world. Tests and the host advance it with World::Tick(dt).
struct TimeState {
    float deltaTime = 0;
    // deltaTime eased over recent frames, so one long frame does not jolt what follows it.
    float smoothDeltaTime = 0;
    float unscaledDeltaTime = 0;
    float time = 0;
    float unscaledTime = 0;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    double realtimeSinceStartup = 0;
    int frameCount = 0;
    bool inFixedStep = false;
};

// Read access for the code the world runs; every value is 0 when no world exists.
class Time {
public:
    static float deltaTime();
    static float smoothDeltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static double realtimeSinceStartup();
    static int frameCount();
};

}  // namespace engine
