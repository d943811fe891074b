#pragma once
#include <memory>
#include <vector>

#include "battle/cloth/ClothArrays.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace SimpleCloth {

// One simulated bone tip. Its manager moves it each step and turns its parent bone towards it;
// the forces are displacements per step, with no time step, gravity or wind.
class ClothParticle : public engine::Behaviour {
    ENGINE_COMPONENT_TYPE(ClothParticle)
public:
    engine::Ref<engine::Transform> rotateRoot;  // its root rotation is kept out of animeTrs
    bool blendAnimation = false;
    engine::Quaternion currRootRotate;
    engine::Quaternion prevRootRotate;
    engine::Vector3 prevAnimationPosition;
    bool animationStart = true;
    engine::Vector3 animeTrs{0, 0, 0};
    float radius = 1;
    engine::Ref<engine::Transform> parent;  // the bone this particle is the tip of
    std::vector<engine::Ref<engine::Transform>> neighbors;
    bool usingEachSettings = false;
    std::shared_ptr<ClothColliderArray> colliders;
    float dynamicRatio = 1;
    float stiffnessForce = 0.1f;
    float dragForce = 1;
    float elasticForce = 1;
    float localElasticForce = 0.1f;
    engine::Vector3 force;
    engine::Quaternion localRotation;
    engine::Ref<engine::Transform> trs;
    float springLength = 0;
    engine::Vector3 springDirection;  // in the parent's frame
    engine::Vector3 m_currPos;
    engine::Vector3 m_prevPos;
    engine::Vector3 orgPos;
    engine::Vector3 tempSave;
    std::vector<float> neighborsDistance;  // one entry per neighbour
    engine::Vector3 normal;                // of the particle's sheet, in its own frame

    float realRadius() const { return radius * transform()->lossyScale().x; }
    engine::Vector3 currPos() const { return m_currPos; }
    void setCurrPos(const engine::Vector3& position) { m_currPos = position; }
    engine::Vector3 prevPos() const { return m_prevPos; }
    void setPrevPos(const engine::Vector3& position) { m_prevPos = position; }

    // Puts the particle onto the current pose with no speed.
    void Prepare();
    // Measures this step's animated displacement with the root's rotation change kept out.
    void SeparateAnimation();
    // Re-measures the neighbour distances and the sheet normal on the animated pose.
    void UpdateSpringLength();
    void PreviousTempSave() { tempSave = m_currPos; }
    void ClearForce() { force = engine::Vector3::zero(); }
    void NeighborConstraint();
    void ParentConstraint();
    void DragConstraint() { force += (m_prevPos - m_currPos) * dragForce; }
    void Verlet();
    void CollideConstraint();
    void RotateParent();
    void SpringCollideConstraint(const engine::Vector3& fallbackPosition);
    // Turns the parent about its bone so the sheet faces as it did at rest, then re-points it.
    void CorrectParentRotation();

    // The hand-down sets these: a root the particle is given has yet to be read.
    void TakeRoot(engine::Transform* root, bool blend);

private:
    // Keeps currPos at springLength from the parent bone.
    void LengthConstraint();
    void MeasureNormal();
    // The side of the sheet: towards the one neighbour, or from neighbour 1 to neighbour 0.
    bool SheetSide(const engine::Vector3& from, engine::Vector3& side) const;

    // Whether prevRootRotate holds a rotation read from rotateRoot.
    bool rootRecorded_ = false;
};

}  // namespace SimpleCloth
