#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// The parts of a projectile effect that vanish at once when it hits, shown or hidden together.
class ParticleProjectileFadeOut : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ParticleProjectileFadeOut)
public:
    // Kept for the templates; nothing reads it.
    float FadeOutTime = 0;
    std::vector<engine::Ref<engine::GameObject>> HideImmediate;

    void SetActiveImmediate(bool visible);

    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
};
