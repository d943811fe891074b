#pragma once
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

enum class RFX4_ShaderVectorProperties { _MaskMap_ST = 0 };
enum class RFX4_Vector { BOTH = 0, OffsetX = 1, OffsetY = 2, TilingX = 3, TilingY = 4 };

// Drives one component of a vector shader property of a renderer along a curve over
// GraphTimeMultiplier seconds of game time, through the renderer's property block. A period of
// 0 (or less) reaches the curve's end at once.
class RFX4_ShaderVectorCurve : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(RFX4_ShaderVectorCurve)
public:
    RFX4_ShaderVectorProperties ShaderFloatProperty = RFX4_ShaderVectorProperties::_MaskMap_ST;
    RFX4_Vector property = RFX4_Vector::BOTH;
    engine::AnimationCurve FloatCurve{{0, 0, 0, 0}, {1, 1, 0, 0}};
    float GraphTimeMultiplier = 1;
    float GraphIntensityMultiplier = 1;
    bool IsLoop = false;
    bool canUpdate = false;
    float startTime = 0;
    int propertyID = 0;
    std::string shaderProperty;
    bool isInitialized = false;
    engine::MaterialPropertyBlock props;
    engine::Ref<engine::Renderer> rend;
    engine::Vector4 v4;

    // The vector written for the curve value v (already scaled by the intensity).
    engine::Vector4 VectorFor(float v) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;

private:
    void Write(float curveTime);
};
