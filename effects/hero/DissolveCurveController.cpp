/*
 * Animates two dissolve values on a set of materials from a start time and a pair of curves. Start
 * collects the materials and starts the clock; each Update turns the elapsed time into a curve
 * time, writes both values, and only then decides whether to stop or restart.
 */
#include "effects/hero/DissolveCurveController.h"

#include "effects/hero/CurvePeriod.h"
#include "engine/pipeline/ShaderProperty.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace {
const int kHardness = engine::ShaderProperty::ToID("_DissolveHardness");
const int kSoftness = engine::ShaderProperty::ToID("_DissolveSoftness");
}  // namespace

void DissolveCurveController::Start() {
    m_StartTime = engine::Time::time();
    m_CanUpdate = true;
    if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) m_Materials = renderer->materials();
}

void DissolveCurveController::Update() {
    if (!m_CanUpdate) return;
    // With TimeMultiplier 2, half a second gives curve time 0.25. The time isn't clamped: a frame
    // at 2.1 s asks the curves for 1.05.
    const CurvePeriod period = CurvePeriod::At(engine::Time::time() - m_StartTime, TimeMultiplier);
    const float hardness = HardnessCurve.Evaluate(period.curveTime);
    const float softness = SoftnessCurve.Evaluate(period.curveTime);
    for (const auto& material : m_Materials) {
        if (!material) continue;
        material->SetFloat(kHardness, hardness);
        material->SetFloat(kSoftness, softness);
    }
    if (!period.over) return;
    if (IsLoop) {
        // The new period starts at this frame, so any overrun is dropped rather than carried into
        // the next round.
        m_StartTime = engine::Time::time();
    } else {
        m_CanUpdate = false;
    }
}

void DissolveCurveController::OnDisable() { m_Materials.clear(); }

engine::Component* DissolveCurveController::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<DissolveCurveController>();
    copy->setEnabled(enabled());
    copy->IsLoop = IsLoop;
    copy->HardnessCurve = HardnessCurve;
    copy->SoftnessCurve = SoftnessCurve;
    copy->TimeMultiplier = TimeMultiplier;
    // Materials and clock are left out: the copy's own Start sets them.
    return copy;
}
