#pragma once
#include <vector>

#include "effects/buttons/EffectItem.h"
#include "engine/scene/ScriptBehaviour.h"

// Sits on the effect object of a button and fits its particle effects to the button's size and,
// for common buttons, to the colour in the name of the button's sprite.
class ButtonEffectAdjust : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ButtonEffectAdjust)
public:
    enum class ButtonType { COMMON = 0, METAL = 1 };

    float scaleX = 1;
    // The button size the effects were made for.
    float baseX = 1;
    float baseY = 1;
    float currentX = 1;
    float currentY = 1;
    ButtonType buttonType = ButtonType::COMMON;
    std::vector<EffectItem> effectItems;

    void Start() override { Init(); }
    void Init();

    // Which colour a sprite name stands for: green 0, golden 1, blue 2, yellow 3 (tested green,
    // yellow, golden, blue in that order); 0 for any other name.
    static int ColorIndexOf(const std::string& spriteName);

    Component* CloneOnto(engine::GameObject& target) const override;

private:
    void AdjustCommon();
    void AdjustMetal();
};
