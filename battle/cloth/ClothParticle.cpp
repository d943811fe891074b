/*
 * Simulates a bone's tip by Verlet integration and turns the parent bone to follow it. Preparation
 * measures the rest shape, and the constraints then add their pulls towards it into one force that
 * Verlet() consumes. Collision results replace the current position directly, followed by a return
 * to the spring's length. The position saved at the start of a step becomes the previous one once
 * the bone is turned, so those corrections count as motion in the next step.
 */
#include "battle/cloth/ClothParticle.h"

#include <algorithm>

#include "battle/cloth/ClothCollider.h"

namespace SimpleCloth {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Turns the bone by the shortest arc from one world direction to another (none for a direction
// with no length).
void turnBone(Transform& bone, const Vector3& from, const Vector3& to) {
    bone.setRotation(Quaternion::FromToRotation(from, to) * bone.rotation());
}

}  // namespace

void ClothParticle::TakeRoot(Transform* root, bool blend) {
    rotateRoot = root;
    blendAnimation = blend;
    // Clearing the flag makes the next SeparateAnimation() take the new root's current rotation as
    // the previous one, so a change of root does not appear as a sudden turn.
    rootRecorded_ = false;
}

void ClothParticle::Prepare() {
    Transform* self = transform();
    trs = self;
    const Vector3 position = self->position();
    if (Transform* root = rotateRoot.get(); root != nullptr && blendAnimation) {
        prevRootRotate = currRootRotate = root->rotation();
        rootRecorded_ = true;
        prevAnimationPosition = position;
        animationStart = true;
        animeTrs = Vector3::zero();
    }
    if (Transform* bone = parent.get()) {
        localRotation = bone->localRotation();
        springLength = Vector3::Distance(bone->position(), position);
        // Kept in the bone's frame so that ParentConstraint() can find the rest direction again
        // under whatever rotation the bone has by then.
        springDirection = Quaternion::Inverse(bone->rotation()) * (position - bone->position()).normalized();
    }
    m_currPos = m_prevPos = tempSave = position;
    neighborsDistance.clear();
    for (const auto& neighbor : neighbors) {
        const Transform* other = neighbor.get();
        // A destroyed neighbour still gets an entry, so the distances keep the same indices as
        // neighbors.
        neighborsDistance.push_back(other != nullptr ? Vector3::Distance(position, other->position()) : 0.0f);
    }
    if (!neighbors.empty()) MeasureNormal();
}

void ClothParticle::SeparateAnimation() {
    Transform* root = rotateRoot.get();
    if (root == nullptr || !blendAnimation) return;
    currRootRotate = root->rotation();
    // A root handed over after preparation was never read: this step's rotation is its first.
    if (!rootRecorded_) prevRootRotate = currRootRotate, rootRecorded_ = true;
    const Quaternion animatedLocal = root->localRotation();
    // Putting the root back to its last rotation shows where the particle would be without the
    // root's turn, while a move of the root still counts. The animated rotation must return before
    // prevAnimationPosition is read below, since the next step compares against the fully turned
    // pose.
    root->setRotation(prevRootRotate);
    const Vector3 unturned = transform()->position();
    if (animationStart) {
        // The first measurement uses its own position as reference, so animeTrs starts at zero.
        prevAnimationPosition = unturned;
        animationStart = false;
    }
    animeTrs = unturned - prevAnimationPosition;
    root->setLocalRotation(animatedLocal);
    prevRootRotate = currRootRotate;
    prevAnimationPosition = transform()->position();
}

void ClothParticle::UpdateSpringLength() {
    const Vector3 position = transform()->position();
    const size_t count = std::min(neighbors.size(), neighborsDistance.size());
    for (size_t k = 0; k < count; ++k) {
        const Transform* other = neighbors[k].get();
        neighborsDistance[k] = other != nullptr ? Vector3::Distance(position, other->position()) : 0.0f;
    }
    MeasureNormal();
}

// The from point matters only with a single neighbour; with more, the first two define the side
// and the rest play no part.
bool ClothParticle::SheetSide(const Vector3& from, Vector3& side) const {
    if (neighbors.empty()) return false;
    const Transform* first = neighbors[0].get();
    if (first == nullptr) return false;
    if (neighbors.size() == 1) {
        side = from - first->position();
        return true;
    }
    const Transform* second = neighbors[1].get();
    if (second == nullptr) return false;
    side = first->position() - second->position();
    return true;
}

void ClothParticle::MeasureNormal() {
    const Transform* bone = parent.get();
    if (bone == nullptr) return;
    const Transform* self = transform();
    const Vector3 position = self->position();
    Vector3 side;
    if (!SheetSide(position, side)) return;
    normal = (Quaternion::Inverse(self->rotation()) * Vector3::Cross(position - bone->position(), side)).normalized();
}

void ClothParticle::NeighborConstraint() {
    const Vector3 position = transform()->position();
    const size_t count = std::min(neighbors.size(), neighborsDistance.size());
    for (size_t k = 0; k < count; ++k) {
        const Transform* other = neighbors[k].get();
        if (other == nullptr) continue;
        const Vector3 there = other->position();
        // The pull grows with both stretch and distance: at distance 3, rest length 2 and
        // elasticForce 1 it is 3 * 1 / 100 = 0.03. A negative stretch pushes away.
        const float stretch = Vector3::Distance(position, there) - neighborsDistance[k];
        force += (there - position) * (stretch * elasticForce / 100);
    }
}

void ClothParticle::ParentConstraint() {
    Transform* bone = parent.get();
    if (bone == nullptr) {
        // No bone to rest on: the particle's own place is its rest position.
        orgPos = transform()->position();
        return;
    }
    // Shifting both positions equally carries the particle with the animation without changing its
    // speed. Without blending, the bone returns to its prepared rotation first, so that turns from
    // earlier steps do not pile up.
    if (blendAnimation) {
        m_currPos += animeTrs;
        m_prevPos += animeTrs;
    } else {
        bone->setLocalRotation(localRotation);
    }
    const Quaternion boneRotation = bone->rotation();
    orgPos = bone->position() + boneRotation * springDirection * springLength;
    force += boneRotation * (springDirection * (stiffnessForce * transform()->lossyScale().x)) +
             (orgPos - m_currPos) * localElasticForce;
}

void ClothParticle::Verlet() {
    // DragConstraint() has already added its share to force, so a dragForce of 1 cancels the
    // inertia term and 0.25 leaves three quarters of it.
    const Vector3 next = m_currPos + (m_currPos - m_prevPos) + force;
    // A ratio of 0 holds the particle at its rest position and 1 keeps the full simulated motion.
    m_currPos = orgPos + (next - orgPos) * engine::Mathf::Clamp01(dynamicRatio);
    LengthConstraint();
}

void ClothParticle::CollideConstraint() {
    if (!colliders) return;
    const float r = realRadius();
    for (const auto& entry : *colliders) {
        ClothCollider* collider = entry.get();
        if (collider == nullptr) continue;
        // Each collider starts from the position the one before it left, so the array's order can
        // affect the result.
        m_currPos = collider->CollideConstraint(m_currPos, r);
        LengthConstraint();
    }
}

void ClothParticle::RotateParent() {
    m_prevPos = tempSave;
    Transform* bone = parent.get();
    if (bone == nullptr) return;
    const Vector3 from = bone->rotation() * springDirection;
    // Turning a bone higher up may have moved this one since the last correction, so the length is
    // restored before aiming.
    LengthConstraint();
    turnBone(*bone, from, m_currPos - bone->position());
}

void ClothParticle::SpringCollideConstraint(const Vector3& fallbackPosition) {
    m_currPos = fallbackPosition;
    LengthConstraint();
}

void ClothParticle::CorrectParentRotation() {
    Transform* bone = parent.get();
    if (bone == nullptr) return;
    const Vector3 bonePosition = bone->position();
    const Vector3 v = m_currPos - bonePosition;
    const float vv = v.sqrMagnitude();
    // On its bone the particle gives the twist no axis to turn about.
    if (!(vv > Vector3::kEpsilonNormalSqrt)) return;
    Vector3 side;
    if (!SheetSide(m_currPos, side)) return;
    // Removing the part along v leaves vectors perpendicular to the bone's line, so the turn
    // between them is a twist about that line.
    const auto flatten = [&](const Vector3& x) { return x - v * (Vector3::Dot(x, v) / vv); };
    const Vector3 target = flatten(Vector3::Cross(v, side));
    const Vector3 rest = flatten(transform()->rotation() * normal);
    turnBone(*bone, rest, target);
    // Turns made elsewhere in the chain may have left the transform off the line to currPos, so
    // the bone is aimed once more.
    turnBone(*bone, transform()->position() - bonePosition, v);
}

void ClothParticle::LengthConstraint() {
    const Transform* bone = parent.get();
    if (bone == nullptr) return;
    const Vector3 bonePosition = bone->position();
    // Only the direction from the bone survives: with springLength 2, an offset of (3, 0, 4)
    // becomes (1.2, 0, 1.6).
    m_currPos = bonePosition + (m_currPos - bonePosition).normalized() * springLength;
}

}  // namespace SimpleCloth
