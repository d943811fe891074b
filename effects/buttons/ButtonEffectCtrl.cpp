/*
 * Loads a button's effect lazily and switches it on and off. OnClick and OnEnd both call Init
 * first, so either may come first, and both do nothing when the effect has no controller.
 */
#include "effects/buttons/ButtonEffectCtrl.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "resources/binders/ResCache.h"

void ButtonEffectCtrl::Init() {
    if (pc || loaded_ || effectPath.empty()) return;
    engine::GameObject* effect = ResCache::AddGameObject(gameObject(), effectPath, false);
    // A failed load leaves loaded_ empty, so the next call tries again.
    if (effect == nullptr) return;
    loaded_ = effect;
    effect->transform()->SetAsFirstSibling();  // drawn behind the button's graphics
    pc = effect->GetComponent<ParticleController>();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(effect->transform())) {
        rect->setOffsetMax(offsetMax);
        rect->setOffsetMin(offsetMin);
    }
}

void ButtonEffectCtrl::OnClick() {
    Init();
    ParticleController* controller = pc.get();
    if (controller == nullptr) return;
    // The effect may have been switched off by OnDisable or a finished end animation, so it is
    // activated before the restart.
    controller->gameObject()->SetActive(true);
    controller->Restart();
}

void ButtonEffectCtrl::OnEnd() {
    Init();
    ParticleController* controller = pc.get();
    if (controller == nullptr) return;
    controller->gameObject()->SetActive(true);
    // The callback may run after the effect is destroyed, so it captures a reference and tests it.
    engine::Ref<engine::GameObject> effect = controller->gameObject();
    controller->PlayEndAnimation([effect] {
        if (engine::GameObject* object = effect.get()) object->SetActive(false);
    });
}

void ButtonEffectCtrl::OnDisable() {
    ParticleController* controller = pc.get();
    if (controller != nullptr && controller->gameObject()->activeSelf()) controller->gameObject()->SetActive(false);
}

engine::Component* ButtonEffectCtrl::CloneOnto(engine::GameObject& target) const {
    // The controller and the loaded effect are not copied; the copy loads its own on first use.
    auto* copy = target.AddComponent<ButtonEffectCtrl>();
    copy->setEnabled(enabled());
    copy->effectPath = effectPath;
    copy->offsetMax = offsetMax;
    copy->offsetMin = offsetMin;
    return copy;
}
