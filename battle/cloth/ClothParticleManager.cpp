/*
 * Drives the cloth step over shared arrays of particles, colliders and springs, skipping any array
 * that is unset. Each update separates the animated motion, prepares the colliders, moves the
 * particles, pushes the springs and then aims the bones again. Particles are finished one at a
 * time, each turning its parent bone before the next is handled, so their order in the array
 * affects the outcome.
 */
#include "battle/cloth/ClothParticleManager.h"

#include "battle/cloth/ClothCollider.h"
#include "battle/cloth/ClothParticle.h"

namespace SimpleCloth {

namespace {

// A particle the step may move: alive and prepared (one listed after the last enable is not).
ClothParticle* ready(const engine::Ref<ClothParticle>& entry) {
    ClothParticle* particle = entry.get();
    // Prepare() sets trs, so it doubles as the mark of preparation. Without it springLength could
    // still be 0, and the length constraint would pull the particle onto its bone.
    return particle != nullptr && particle->trs.get() != nullptr ? particle : nullptr;
}

template <class F>
void forEachParticle(const std::shared_ptr<ClothParticleArray>& particles, F&& step) {
    if (!particles) return;
    for (const auto& entry : *particles) {
        if (ClothParticle* particle = ready(entry)) step(*particle);
    }
}

template <class F>
void forEachCollider(const std::shared_ptr<ClothColliderArray>& colliders, F&& step) {
    if (!colliders) return;
    for (const auto& entry : *colliders) {
        if (ClothCollider* collider = entry.get()) step(*collider);
    }
}

}  // namespace

float ClothParticleManager::GetCurveValue(const engine::AnimationCurve& curve, float propotion) {
    const auto& keys = curve.keys();
    if (keys.empty()) return curve.Evaluate(0);
    const float first = keys.front().time;
    // The argument is a share of the curve's time span, not a time: with keys from 2 to 6, a share
    // of 0.25 is evaluated at 3.
    return curve.Evaluate(first + (keys.back().time - first) * propotion);
}

void ClothParticleManager::OnEnable() { PrepareParticles(); }

void ClothParticleManager::Start() {
    PrepareParticles();
    // Handing a root down clears its recorded state, so a root received here is first read by the
    // next SeparateAnimation().
    UpdateParameters();
}

void ClothParticleManager::LateUpdate() {
    Separate();
    forEachCollider(colliders, [](ClothCollider& c) { c.IndepedentBoneCollideCalculation(); });
    MoveParticles();
    PushSprings();
    RotateParents();
    if (rotationCorrection) CorrectRotations();
}

void ClothParticleManager::PrepareParticles() {
    if (!clothParticles) return;
    for (const auto& entry : *clothParticles) {
        if (ClothParticle* particle = entry.get()) particle->Prepare();
    }
}

void ClothParticleManager::Separate() {
    forEachParticle(clothParticles, [](ClothParticle& p) { p.SeparateAnimation(); });
    // Without blending, the rest distances from Prepare() stay in force. With it they follow the
    // animated pose, and must be measured before MoveParticles() turns any bone.
    if (!blendAnimation) return;
    forEachParticle(clothParticles, [](ClothParticle& p) {
        if (p.blendAnimation && !p.neighbors.empty()) p.UpdateSpringLength();
    });
}

void ClothParticleManager::MoveParticles() {
    forEachParticle(clothParticles, [](ClothParticle& p) {
        // The save must come before anything moves currPos, and ParentConstraint() before
        // Verlet(), which needs its orgPos and force.
        p.PreviousTempSave();
        p.ClearForce();
        p.NeighborConstraint();
        p.ParentConstraint();
        p.DragConstraint();
        p.Verlet();
        p.CollideConstraint();
        p.RotateParent();
    });
}

// Each collider tests each spring with the normal read afresh: the particle pass and the
// colliders before it have already turned the bones.
void ClothParticleManager::PushSprings() {
    if (!clothSprings || clothSprings->empty()) return;
    forEachCollider(colliders, [](ClothCollider& c) { c.IndepedentSpringCollideCalculation(); });
    for (const auto& spring : *clothSprings) {
        if (!spring) continue;
        ClothParticle* a = ready(spring->particleA);
        ClothParticle* b = ready(spring->particleB);
        if (a == nullptr || b == nullptr) continue;
        forEachCollider(colliders, [&](ClothCollider& c) {
            // By now prevPos() is the position from the start of this step. Both ends are stored
            // before the next collider tests them, so pushes accumulate.
            const SpringFallback moved =
                c.CollideConstraint(a->currPos(), b->currPos(), a->prevPos(), b->prevPos(), spring->GetNormal());
            a->SpringCollideConstraint(moved.fallbackPositionA);
            b->SpringCollideConstraint(moved.fallbackPositionB);
        });
    }
}

void ClothParticleManager::RotateParents() {
    // The spring pushes changed positions without turning bones, so each bone is aimed again here.
    forEachParticle(clothParticles, [](ClothParticle& p) { p.RotateParent(); });
}

void ClothParticleManager::CorrectRotations() {
    forEachParticle(clothParticles, [](ClothParticle& p) {
        // The twist needs a neighbour to define the sheet's side, and runs last because it works
        // from the final positions.
        if (!p.neighbors.empty()) p.CorrectParentRotation();
    });
}

}  // namespace SimpleCloth
