/*
 * Resizes a particle effect by multiplying either the stored values of each system or its
 * transform's local scale. Both ways treat the given system first, then pass the others below it
 * to one shared walk. Factors multiply what is already there, so calls compound: scaling by 2
 * twice gives 4 times the size.
 */
#include "effects/components/ParticleScaler.h"

#include <vector>

#include "engine/scene/GameObject.h"

ParticleScalerOptions ParticleScaler::defaultOptions;

namespace {

template <class Step>
void forOthersBelow(engine::ParticleSystem& ps, Step step) {
    // The search takes in inactive objects (true) and can return ps itself, which the loop skips
    // so that it isn't scaled twice.
    const std::vector<engine::ParticleSystem*> all = ps.gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (*it != &ps) step(**it);
    }
}

void scaleByTransform(engine::ParticleSystem& ps, float scale) {
    ps.main.scalingMode = engine::ParticleSystemScalingMode::Local;
    ps.transform()->setLocalScale(ps.transform()->localScale() * scale);
    ps.main.gravityModifier.ScaleMultiplier(scale);
}

}  // namespace

void ParticleScaler::ScaleSystem(engine::ParticleSystem& ps, float scale, bool scalePosition,
                                 const ParticleScalerOptions* options) {
    const ParticleScalerOptions& used = options != nullptr ? *options : defaultOptions;
    if (scalePosition) ps.transform()->setLocalPosition(ps.transform()->localPosition() * scale);
    ps.main.startSize.ScaleMultiplier(scale);
    ps.main.gravityModifier.ScaleMultiplier(scale);
    ps.main.startSpeed.ScaleMultiplier(scale);
    if (!used.shape) return;
    ps.shape.radius *= scale;
    ps.shape.scale *= scale;
}

void ParticleScaler::Scale(engine::ParticleSystem& ps, float scale, bool includeChildren,
                           const ParticleScalerOptions* options) {
    ScaleSystem(ps, scale, false, options);
    // Children move too, which keeps the layout in proportion: at scale 0.5 a child at local (0,
    // 2, 0) goes to (0, 1, 0).
    if (includeChildren) forOthersBelow(ps, [&](engine::ParticleSystem& child) { ScaleSystem(child, scale, true, options); });
}

void ParticleScaler::ScaleByTransform(engine::ParticleSystem& ps, float scale, bool includeChildren) {
    scaleByTransform(ps, scale);
    if (includeChildren) forOthersBelow(ps, [&](engine::ParticleSystem& child) { scaleByTransform(child, scale); });
}

// The single constant is the maximum's twin, so it scales with it.
void ParticleScaler::ScaleMinMaxCurve(engine::MinMaxCurve& curve, float scale) {
    curve.curveMultiplier *= scale;
    curve.constant *= scale;
    curve.constantMin *= scale;
    curve.constantMax *= scale;
    ScaleCurve(curve.curveMin, scale);
    ScaleCurve(curve.curveMax, scale);
}

// Changes a copy of the keys and builds a new curve from it; key times stay, so at scale 2 a key
// of value 4 at time 0.5 has value 8 there.
void ParticleScaler::ScaleCurve(engine::AnimationCurve& curve, float scale) {
    std::vector<engine::Keyframe> keys = curve.keys();
    for (engine::Keyframe& key : keys) key.value *= scale;
    curve = engine::AnimationCurve(std::move(keys));
}
