#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/ScriptBehaviour.h"

// Publishes the height and depth fog values the game's shaders read, when it starts.
class PassHeightFogFactor : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(PassHeightFogFactor)
public:
    engine::Color color{0.5f, 0.5f, 0.5f, 1};
    float fogIntensity = 1;
    float heightStart = 0;
    float heightEnd = 10;
    float depthStart = 0;
    float depthEnd = 10;
    float lastFrameHeightStart = 0;
    float lastFrameHeightEnd = 0;
    float lastFrameDepthStart = 0;
    float lastFrameDepthEnd = 0;
    engine::Vector4 fogParams;

    void Start() override { Publish(); }
    void Publish();
    engine::Component* CloneOnto(engine::GameObject& target) const override;

    // (x, y) with x * start + y = 1 and x * end + y = 0. Equal ends are a hard step at that
    // distance, kept finite by a span of kMinimumSpan.
    static engine::Vector2 FogFactors(float start, float end);
    static constexpr float kMinimumSpan = 0.0001f;
};
