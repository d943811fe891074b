#include <vector>

#include "battle/cloth/ClothParticle.h"
#include "battle/cloth/ClothParticleManager.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace SimpleCloth {

namespace {

// A chain starts at a particle whose parent bone carries no particle.
bool isChainHead(const ClothParticle& particle) {
    const engine::Transform* bone = particle.parent.get();
    return bone == nullptr || bone->gameObject()->GetComponent<ClothParticle>() == nullptr;
}

}  // namespace

void ClothParticleManager::UpdateParameters() {
    if (!clothParticles) return;
    for (const auto& entry : *clothParticles) {
        ClothParticle* particle = entry.get();
        if (particle == nullptr) continue;
        if (!particle->usingEachSettings) {
            particle->colliders = colliders;
            particle->TakeRoot(rotateRoot.get(), blendAnimation);
        }
        if (isChainHead(*particle)) HandDownAlong(*particle);
    }
}

// Particle j of a chain of n samples the curves at j / n of their span: the head at the first key,
// the last particle short of the last key. Particles with their own settings still count in n.
void ClothParticleManager::HandDownAlong(ClothParticle& head) {
    const std::vector<ClothParticle*> chain = head.gameObject()->GetComponentsInChildren<ClothParticle>();
    const float n = static_cast<float>(chain.size());
    for (size_t j = 0; j < chain.size(); ++j) {
        ClothParticle& p = *chain[j];
        if (p.usingEachSettings) continue;
        const float propotion = static_cast<float>(j) / n;
        p.dynamicRatio = engine::Mathf::Clamp01(GetCurveValue(dynamicRatioCurve, propotion) * dynamicRatio);
        p.stiffnessForce = GetCurveValue(stiffnessCurve, propotion) * stiffnessForce;
        p.dragForce = GetCurveValue(dragCurve, propotion) * dragForce;
        p.elasticForce = GetCurveValue(elasticCurve, propotion) * elasticForce;
        p.localElasticForce = GetCurveValue(localElasticCurve, propotion) * localElasticForce;
    }
}

}  // namespace SimpleCloth
