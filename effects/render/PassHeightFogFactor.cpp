/*
 * Turns fog ranges into shader globals. Publish sends colour and intensity at every call, but
 * recomputes the packed range factors only when a start or end has changed.
 */
#include "effects/render/PassHeightFogFactor.h"

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/pipeline/ShaderGlobals.h"
#include "engine/pipeline/ShaderProperty.h"

// Returns a slope and offset for which x * v + y is 1 at start and 0 at end. From 10 to 30 they
// are -0.05 and 1.5: 10 gives 1, 30 gives 0.
engine::Vector2 PassHeightFogFactor::FogFactors(float start, float end) {
    float span = end - start;
    // Prevents a division by zero when start and end meet.
    if (std::abs(span) < kMinimumSpan) span = kMinimumSpan;
    const float finalEnd = start + span;
    return {-1 / span, finalEnd / span};
}

void PassHeightFogFactor::Publish() {
    engine::ShaderGlobals::SetGlobalColor(engine::ShaderProperty::ToID("_FogColor"), color);
    engine::ShaderGlobals::SetGlobalFloat(engine::ShaderProperty::ToID("_HeightFogIntensity"), fogIntensity);
    const bool changed = heightStart != lastFrameHeightStart || heightEnd != lastFrameHeightEnd ||
                         depthStart != lastFrameDepthStart || depthEnd != lastFrameDepthEnd;
    if (!changed) return;
    lastFrameHeightStart = heightStart;
    lastFrameHeightEnd = heightEnd;
    lastFrameDepthStart = depthStart;
    lastFrameDepthEnd = depthEnd;
    const engine::Vector2 height = FogFactors(heightStart, heightEnd);
    const engine::Vector2 depth = FogFactors(depthStart, depthEnd);
    // Height factors go in the first two components, depth factors in the last two.
    fogParams = {height.x, height.y, depth.x, depth.y};
    engine::ShaderGlobals::SetGlobalVector(engine::ShaderProperty::ToID("_FogParams"), fogParams);
}
