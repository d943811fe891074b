/*
 * Fits the effect items of a button to its size when the component starts. Init measures the
 * object's own rectangle, checks the base size and hands over to one of two paths. The common path
 * passes each item size ratios and a colour index; the metal path passes ratios taken from the
 * parent image and a texture name.
 */
#include "effects/buttons/ButtonEffectAdjust.h"

#include <string_view>

#include "engine/canvas/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Debug.h"

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

engine::Image* parentImage(const engine::GameObject& self) {
    engine::Transform* parent = self.transform()->parent();
    return parent ? parent->gameObject()->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

int ButtonEffectAdjust::ColorIndexOf(const std::string& name) {
    // The search is case-sensitive and the first match wins: "yellow_blue" gives 3, while "Blue"
    // matches nothing and gives 0.
    if (name.find("green") != std::string::npos) return 0;
    if (name.find("yellow") != std::string::npos) return 3;
    if (name.find("golden") != std::string::npos) return 1;
    if (name.find("blue") != std::string::npos) return 2;
    return 0;
}

void ButtonEffectAdjust::Init() {
    // Without a rectangle the current size keeps the values it already had.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        currentX = rect->rect().width;
        currentY = rect->rect().height;
    }
    // A base size of zero would scale by infinity: the effects are left as made.
    if (baseX == 0 || baseY == 0) {
        engine::Debug::LogWarning("ButtonEffectAdjust on '" + gameObject()->name() + "': the base size has a zero side");
        return;
    }
    if (buttonType == ButtonType::METAL) {
        AdjustMetal();
    } else {
        AdjustCommon();
    }
}

void ButtonEffectAdjust::AdjustCommon() {
    const engine::Image* image = parentImage(*gameObject());
    const int index = image && image->sprite() ? ColorIndexOf(image->sprite()->name()) : 0;
    // The ratios are current over base: a button 300 wide with a base of 200 gives 1.5.
    for (const EffectItem& item : effectItems) item.Update(currentX / baseX, currentY / baseY, index);
}

void ButtonEffectAdjust::AdjustMetal() {
    const engine::Image* image = parentImage(*gameObject());
    if (image == nullptr) return;
    std::string texName = image->sprite() ? image->sprite()->name() : std::string();
    // The name becomes part of the texture path, so the suffix has to go: "btn_gold(Clone)"
    // becomes "btn_gold".
    if (texName.ends_with(kCloneSuffix)) texName.resize(texName.size() - kCloneSuffix.size());
    const engine::RectTransform* rect = image->rectTransform();
    const float w = rect ? rect->rect().width : 0, h = rect ? rect->rect().height : 0;
    // The items are not const here because Update2 stores the loaded texture in them.
    for (EffectItem& item : effectItems) item.Update2(w / baseX, h / baseY, texName);
}

engine::Component* ButtonEffectAdjust::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ButtonEffectAdjust>();
    copy->setEnabled(enabled());
    copy->scaleX = scaleX;
    copy->baseX = baseX;
    copy->baseY = baseY;
    copy->currentX = currentX;
    copy->currentY = currentY;
    copy->buttonType = buttonType;
    copy->effectItems = effectItems;
    return copy;
}
