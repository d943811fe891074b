/*
 * Drives one shader vector of a renderer along a curve through a property block, so the material
 * itself isn't changed. Awake must come first, as it finds the renderer and sets the property name
 * that Write uses. Write only changes the local block; OnEnable and Update then hand it to the
 * renderer.
 */
#include "effects/hero/RFX4_ShaderVectorCurve.h"

#include "effects/hero/CurvePeriod.h"
#include "engine/pipeline/ShaderProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

// Puts v in the chosen component and takes the others from v4, with w held at 0.5 except for BOTH
// and OffsetY. For TilingY, v 2 and v4 (1, 1, 0, 0) give (1, 2, 0, 0.5).
engine::Vector4 RFX4_ShaderVectorCurve::VectorFor(float v) const {
    switch (property) {
        case RFX4_Vector::BOTH: return {v, v, v, v};
        case RFX4_Vector::TilingX: return {v, v4.y, v4.z, 0.5f};
        case RFX4_Vector::TilingY: return {v4.x, v, v4.z, 0.5f};
        case RFX4_Vector::OffsetX: return {v4.x, v4.y, v, 0.5f};
        case RFX4_Vector::OffsetY: return {v4.x, v4.y, v4.z, v};
    }
    return {v4.x, v4.y, v4.z, 0.5f};
}

void RFX4_ShaderVectorCurve::Awake() {
    if (!rend) rend = gameObject()->GetComponent<engine::Renderer>();
    if (engine::Renderer* renderer = rend.get()) renderer->GetPropertyBlock(props);
    shaderProperty = "_MaskMap_ST";
    propertyID = engine::ShaderProperty::ToID(shaderProperty);
}

void RFX4_ShaderVectorCurve::Write(float curveTime) {
    props.SetVector(shaderProperty, VectorFor(FloatCurve.Evaluate(curveTime) * GraphIntensityMultiplier));
}

void RFX4_ShaderVectorCurve::OnEnable() {
    startTime = engine::Time::time();
    canUpdate = true;
    // Sets the curve's first value at once, so a re-enabled effect doesn't show its old one until
    // Update.
    Write(0);
    if (engine::Renderer* renderer = rend.get()) renderer->SetPropertyBlock(props);
}

void RFX4_ShaderVectorCurve::Update() {
    engine::Renderer* renderer = rend.get();
    if (renderer == nullptr) return;
    // Fetching the block first keeps values that others have set on the renderer, since setting a
    // block replaces the whole of it.
    renderer->GetPropertyBlock(props);
    const CurvePeriod period = CurvePeriod::At(engine::Time::time() - startTime, GraphTimeMultiplier);
    // Comes before the end check, so the period's last frame is still written.
    if (canUpdate) Write(period.curveTime);
    if (period.over) {
        if (IsLoop) {
            startTime = engine::Time::time();
        } else {
            canUpdate = false;
        }
    }
    renderer->SetPropertyBlock(props);
}

engine::Component* RFX4_ShaderVectorCurve::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<RFX4_ShaderVectorCurve>();
    copy->setEnabled(enabled());
    copy->ShaderFloatProperty = ShaderFloatProperty;
    copy->property = property;
    copy->FloatCurve = FloatCurve;
    copy->GraphTimeMultiplier = GraphTimeMultiplier;
    copy->GraphIntensityMultiplier = GraphIntensityMultiplier;
    copy->IsLoop = IsLoop;
    copy->v4 = v4;
    // rend is not copied; the copy's Awake looks for a renderer on its own object.
    return copy;
}
