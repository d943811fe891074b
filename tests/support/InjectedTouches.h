#pragma once
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace testsupport {

// Drives touches through whole frames, as a player's finger would: each call reports the
// touches for one frame and ticks it; touches that ended are gone the frame after.
class InjectedTouches {
public:
    explicit InjectedTouches(engine::World& world, float dt = 0.02f) : world_(world), dt_(dt) {}
    ~InjectedTouches() { engine::Input::Reset(); }

    void Frame(std::vector<engine::Touch> touches) {
        engine::Input::SetTouches(std::move(touches));
        world_.Tick(dt_);
        engine::Input::SetTouches({});
    }
    void Down(engine::Vector2 at, int finger = 0) { Frame({{finger, at, engine::TouchPhase::Began}}); }
    void Move(engine::Vector2 to, int finger = 0) { Frame({{finger, to, engine::TouchPhase::Moved}}); }
    void Up(engine::Vector2 at, int finger = 0) { Frame({{finger, at, engine::TouchPhase::Ended}}); }
    void Tap(engine::Vector2 at, int finger = 0) {
        Down(at, finger);
        Up(at, finger);
    }
    void Idle(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_.Tick(dt_);
    }

private:
    engine::World& world_;
    float dt_;
};

}  // namespace testsupport
