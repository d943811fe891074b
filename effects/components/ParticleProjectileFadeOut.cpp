/*
 * Switches a list of effect parts on or off together.
 */
#include "effects/components/ParticleProjectileFadeOut.h"

#include "engine/scene/ObjectRemap.h"

void ParticleProjectileFadeOut::SetActiveImmediate(bool visible) {
    for (const auto& part : HideImmediate) {
        // Parts destroyed in the meantime are skipped.
        if (part) part->SetActive(visible);
    }
}

engine::Component* ParticleProjectileFadeOut::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ParticleProjectileFadeOut>();
    copy->setEnabled(enabled());
    copy->FadeOutTime = FadeOutTime;
    // The copied references go through RemapReferences afterwards.
    copy->HideImmediate = HideImmediate;
    return copy;
}

void ParticleProjectileFadeOut::RemapReferences(const engine::ObjectRemap& remap) { remap.Apply(HideImmediate); }
