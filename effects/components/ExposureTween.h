#pragma once
#include "engine/scene/ScriptBehaviour.h"

// A placeholder the scene templates and scripts still name: it keeps its values and changes
// nothing.
class ExposureTween : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ExposureTween)
public:
    float exposure = 0;
    float mExposure = 0;
    float mDelta = 0.13f;

    void SetDelta(float dt) { mDelta = dt; }
    void SetEaseEnabled(bool /*value*/) {}

    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
