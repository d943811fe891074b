#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/ScriptBehaviour.h"

// Makes the overlay widget's touch test follow its texture: a touch over a dim pixel is taken,
// one over a hole (alpha below `threshold`) reaches the widgets under the overlay. Disabled, the
// overlay takes every touch.
class GuideHitCheck : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(GuideHitCheck)
public:
    float threshold = 0.01f;
    int offsetY = 0;  // added to the sampled row

    // True when the overlay takes a touch at that world point.
    bool Hit(const engine::Vector3& worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
