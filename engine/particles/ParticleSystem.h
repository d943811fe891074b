#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// A particle system as state only: no particle is simulated. Its clock runs from Play at the
// frame time x simulationSpeed over `duration` (wrapping when it loops); particles exist as a
// count that Emit raises and Clear empties, and after the system stops emitting they live out
// the longest start lifetime. The world advances every system once a frame with the animation.
//
// Play, Pause, Stop and Clear reach the systems below this one too unless told otherwise.
class ParticleSystem : public Component {
    ENGINE_COMPONENT_TYPE(ParticleSystem)
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        bool playOnAwake = true;
        MinMaxCurve startDelay{0};
        MinMaxCurve startLifetime{5};
        MinMaxCurve startSpeed{5};
        MinMaxCurve startSize{1};
        // Per-axis start sizes, as multipliers of startSize.
        float startSizeXMultiplier = 1;
        float startSizeYMultiplier = 1;
        Color startColor{1, 1, 1, 1};
        MinMaxCurve gravityModifier{0};
        float simulationSpeed = 1;
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
        int maxParticles = 1000;
    };
    struct ShapeModule {
        bool enabled = true;
        float radius = 1;
        Vector3 scale{1, 1, 1};
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10};
    };
    struct CustomDataModule {
        bool enabled = false;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    ShapeModule shape;
    EmissionModule emission;
    CustomDataModule customData;

    // From the start when stopped; a paused system goes on where it was.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Adds particles at once, up to maxParticles; a stopped system takes them too.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Not playing, not paused and without particles.
    bool isStopped() const { return state_ == State::Stopped && particleCount_ == 0; }
    bool isEmitting() const { return isPlaying(); }
    float time() const { return time_; }
    int particleCount() const { return particleCount_; }

    void Advance(float dt);
    // Every live system; the world calls it once per frame with the scaled frame time.
    static void AdvanceAll(float dt);

    Component* CloneOnto(GameObject& target) const override;

protected:
    void HandleActiveChanged(bool active) override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class Step>
    void ForTree(bool withChildren, Step step);
    void StopSelf(ParticleSystemStopBehavior behavior);

    State state_ = State::Stopped;
    float time_ = 0;
    int particleCount_ = 0;
    float lingerLeft_ = 0;
};

}  // namespace engine
