#pragma once
#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/scene/ScriptBehaviour.h"

// Drives "_DissolveHardness" and "_DissolveSoftness" of its mesh renderer's own materials along
// two curves over TimeMultiplier seconds of game time, then stops or starts over. A period of 0
// (or less) reaches the curves' end at once.
class DissolveCurveController : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(DissolveCurveController)
public:
    bool IsLoop = false;
    engine::AnimationCurve HardnessCurve{{0, 0, 0, 0}, {1, 1, 0, 0}};
    engine::AnimationCurve SoftnessCurve{{0, 0, 0, 0}, {1, 1, 0, 0}};
    float TimeMultiplier = 1;
    std::vector<std::shared_ptr<engine::Material>> m_Materials;
    float m_StartTime = 0;
    bool m_CanUpdate = false;

    void Start() override;
    void Update() override;
    // The materials are collected only when the component starts.
    void OnDisable() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
