#pragma once
#include <memory>

#include "battle/cloth/ClothArrays.h"
#include "battle/cloth/ClothSpring.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/scene/Transform.h"

namespace SimpleCloth {

// Runs one character's cloth and hair: once per frame after the animation it moves every particle
// and turns the parent bones towards them. Enabling puts the cloth back onto the current pose;
// the first start also hands the force values, shaped by the curves along each chain, the root,
// the blending and the colliders to the particles (once: later changes do not reach them).
class ClothParticleManager : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ClothParticleManager)
public:
    using ClothSpring = SimpleCloth::ClothSpring;

    engine::Ref<engine::Transform> rotateRoot;
    bool blendAnimation = false;
    std::shared_ptr<ClothColliderArray> colliders = std::make_shared<ClothColliderArray>();
    std::shared_ptr<ClothParticleArray> clothParticles = std::make_shared<ClothParticleArray>();
    engine::AnimationCurve dynamicRatioCurve = DefaultCurve();
    float dynamicRatio = 1;
    engine::AnimationCurve stiffnessCurve = DefaultCurve();
    float stiffnessForce = 0.1f;
    engine::AnimationCurve dragCurve = DefaultCurve();
    float dragForce = 1;
    engine::AnimationCurve elasticCurve = DefaultCurve();
    float elasticForce = 1;
    engine::AnimationCurve localElasticCurve = DefaultCurve();
    float localElasticForce = 0.1f;
    bool rotationCorrection = false;
    float normalLength = 1;  // of the spring normals an editor draws
    std::shared_ptr<ClothSpringArray> clothSprings;

    // The curve at `propotion` of its span between its first and last keys.
    static float GetCurveValue(const engine::AnimationCurve& curve, float propotion);
    static engine::AnimationCurve DefaultCurve() { return engine::AnimationCurve::Constant(0, 1, 1); }

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void PrepareParticles();
    void UpdateParameters();
    void HandDownAlong(ClothParticle& head);
    void Separate();
    void MoveParticles();
    void PushSprings();
    void RotateParents();
    void CorrectRotations();
};

}  // namespace SimpleCloth
