/*
 * Start places a copy of the model under this object, and Update restarts its clip whenever it is
 * no longer playing. heroGo links the two: while it is empty, Update does nothing.
 */
#include "effects/benchmark/HeroTestController.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/templates/Instantiate.h"

// Recurses depth first and ends at objects without children. The layer of t itself is left to the
// caller.
void HeroTestController::ChangeLayer(engine::Transform* t) {
    if (t == nullptr) return;
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        child->gameObject()->setLayer(kHeroLayer);
        ChangeLayer(child);
    }
}

void HeroTestController::Start() {
    if (!ctrl || ctrl->gameObject() == nullptr) return;
    heroGo = engine::Instantiate(*ctrl->gameObject(), transform());
    if (!heroGo) return;
    heroGo->transform()->setLocalPosition(engine::Vector3::zero());
    heroGo->transform()->setLocalRotation(engine::Quaternion::identity());
    heroGo->setLayer(kHeroLayer);
}

void HeroTestController::Update() {
    if (!heroGo) return;
    auto* hero = heroGo->GetComponent<AnimParticleController>();
    if (hero == nullptr) return;
    const PlayState state = hero->GetPlayState();
    // A pause counts as an end, so it lasts only until the next Update.
    if (state == PlayState::STOP || state == PlayState::PAUSE)
        hero->PlayAnim(animName.empty() ? kDefaultClip : animName);
}

// The shown copy belongs to the controller that made it.
engine::Component* HeroTestController::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<HeroTestController>();
    copy->setEnabled(enabled());
    copy->ctrl = ctrl;
    copy->animName = animName;
    return copy;
}

// heroGo needs no remapping, as CloneOnto does not carry it over.
void HeroTestController::RemapReferences(const engine::ObjectRemap& remap) { remap.Apply(ctrl); }
