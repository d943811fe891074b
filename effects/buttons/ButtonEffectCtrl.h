#pragma once
#include <string>

#include "effects/playback/ParticleController.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// Loads a button's effect behind its graphics on first use and plays it on a click, or its end
// animation when the button's action ends.
class ButtonEffectCtrl : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ButtonEffectCtrl)
public:
    std::string effectPath;
    engine::Ref<ParticleController> pc;
    // The effect rectangle's margins.
    engine::Vector2 offsetMax;
    engine::Vector2 offsetMin;

    // Loads the effect once; an effect without a controller is loaded once and left alone.
    void Init();
    void OnClick();
    void OnEnd();

    void OnDisable() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;

private:
    engine::Ref<engine::GameObject> loaded_;
};
