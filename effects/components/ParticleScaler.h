#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/ParticleSystem.h"

// Which parts of a particle system the scaler touches; only the shape is consulted.
struct ParticleScalerOptions {
    bool shape = true;
    bool velocity = true;
    bool clampVelocity = true;
    bool force = true;
};

// Scales particle systems uniformly, by their values or by their transform.
class ParticleScaler {
public:
    static ParticleScalerOptions defaultOptions;

    // Start size, gravity and start speed (and the shape, by the options) times scale; with
    // scalePosition the local position too. Null options are the shared defaults.
    static void ScaleSystem(engine::ParticleSystem& ps, float scale, bool scalePosition,
                            const ParticleScalerOptions* options = nullptr);
    // The system itself keeps its position; the other systems below it are scaled with theirs,
    // from the last found to the first.
    static void Scale(engine::ParticleSystem& ps, float scale, bool includeChildren,
                      const ParticleScalerOptions* options = nullptr);
    // Local scaling mode, the transform's local scale and the gravity times scale.
    static void ScaleByTransform(engine::ParticleSystem& ps, float scale, bool includeChildren);

    static void ScaleMinMaxCurve(engine::MinMaxCurve& curve, float scale);
    static void ScaleCurve(engine::AnimationCurve& curve, float scale);
};
