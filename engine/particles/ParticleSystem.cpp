#include "engine/particles/ParticleSystem.h"

#include "engine/scene/GameObject.h"

namespace engine {

template <class Step>
void ParticleSystem::ForTree(bool withChildren, Step step) {
    if (!withChildren || gameObject() == nullptr) {
        step(*this);
        return;
    }
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) step(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& system) { system.playing_ = true; });
}

void ParticleSystem::Stop(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& system) { system.playing_ = false; });
}

Component* ParticleSystem::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<ParticleSystem>();
    copy->playing_ = playing_;
    return copy;
}

}  // namespace engine
