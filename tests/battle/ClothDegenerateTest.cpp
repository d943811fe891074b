// Rigs with nothing to measure: none of them may put a non-finite value into a bone, and each
// leaves the pose as it was.
#include <vector>

#include "tests/battle/ClothFixture.h"

namespace clothtest {
namespace {

class ClothDegenerate : public ClothTest {
protected:
    static void ExpectPoseKept(const std::vector<GameObject*>& bones, const std::vector<Quaternion>& before) {
        for (size_t i = 0; i < bones.size(); ++i) {
            const Quaternion now = bones[i]->transform()->rotation();
            EXPECT_TRUE(Finite(now)) << bones[i]->name();
            EXPECT_EQ(now, before[i]) << bones[i]->name();
            EXPECT_TRUE(Finite(bones[i]->transform()->position())) << bones[i]->name();
        }
    }
    static std::vector<Quaternion> Pose(const std::vector<GameObject*>& bones) {
        std::vector<Quaternion> pose;
        for (GameObject* bone : bones) pose.push_back(bone->transform()->rotation());
        return pose;
    }
};

TEST_F(ClothDegenerate, AParticleOnItsBone) {
    GameObject* bone = Node("bone");
    bone->transform()->setRotation(Quaternion::Euler(10, 20, 30));
    GameObject* side = Node("side", nullptr, {1, 0, 0});
    ClothParticle* tip = Tip(bone, {0, 0, 0});
    tip->neighbors = {side->transform()};
    ClothParticleManager* manager = Manage(Node("holder"), {tip});
    manager->rotationCorrection = true;
    const auto pose = Pose({bone});
    Frames(1);
    tip->setCurrPos({0.3f, 0, 0});  // a push does not give it a direction: it has no length
    Frames(3);
    ExpectPoseKept({bone}, pose);
    EXPECT_TRUE(Finite(tip->currPos()));
    EXPECT_TRUE(Finite(tip->normal));
}

TEST_F(ClothDegenerate, ZeroScale) {
    GameObject* top = Node("top");
    top->transform()->setLocalScale({0, 0, 0});
    std::vector<ClothParticle*> chain = Chain(top, 2);
    ClothParticleManager* manager = Manage(Node("holder"), chain);
    auto* capsule = Node("capsule", top, {0, -1, 0})->AddComponent<ClothCapsuleCollider>();
    auto* cone = Node("cone", top, {0, -1.5f, 0})->AddComponent<ClothRoundConeCollider>();
    manager->colliders->push_back(capsule);
    manager->colliders->push_back(cone);
    manager->clothSprings = std::make_shared<ClothSpringArray>();
    manager->clothSprings->push_back(std::make_shared<ClothSpring>(chain[0], chain[1]));
    manager->rotationCorrection = true;
    std::vector<GameObject*> bones = {top, chain[0]->gameObject()};
    const auto pose = Pose(bones);
    Frames(3);
    ExpectPoseKept(bones, pose);
    for (ClothParticle* p : chain) EXPECT_TRUE(Finite(p->currPos()));
}

// Twist correction needs the bone's direction: on its bone, the particle gives none.
TEST_F(ClothDegenerate, TwistOfAParticleOnItsBone) {
    GameObject* bone = Node("bone");
    GameObject* left = Node("left", nullptr, {-1, 0, 0});
    GameObject* right = Node("right", nullptr, {1, 0, 0});
    ClothParticle* tip = Tip(bone, {0, -1, 0});
    tip->neighbors = {left->transform(), right->transform()};
    ClothParticleManager* manager = Manage(Node("holder"), {tip});
    manager->rotationCorrection = true;
    Frames(1);
    tip->usingEachSettings = true;
    tip->blendAnimation = true;  // keeps the bone as set below instead of restoring it
    bone->transform()->setRotation(Quaternion::Euler(0, 35, 0));
    tip->springLength = 0;
    const auto pose = Pose({bone});
    Frames(1);
    ExpectPoseKept({bone}, pose);
}

TEST_F(ClothDegenerate, MissingBonesAndNeighbours) {
    GameObject* loose = Node("loose", nullptr, {3, 0, 0});
    auto* parentless = loose->AddComponent<ClothParticle>();
    GameObject* gone = Node("gone", nullptr, {4, 0, 0});
    GameObject* bone = Node("bone");
    ClothParticle* tip = Tip(bone, {0, -1, 0});
    parentless->neighbors = {gone->transform(), bone->transform()};  // its normal needs a bone: skipped
    tip->neighbors = {gone->transform()};
    ClothParticleManager* manager = Manage(Node("holder"), {parentless, tip});
    manager->rotationCorrection = true;
    Frames(1);
    engine::Object::Destroy(gone);
    const auto pose = Pose({bone});
    Frames(2);
    ExpectPoseKept({bone}, pose);
    EXPECT_TRUE(Near(parentless->normal, {0, 0, 0}));
    EXPECT_TRUE(Near(parentless->currPos(), {3, 0, 0}));
}

// With no bone there is no rest point of a bone's to blend towards: the particle's own place is.
TEST_F(ClothDegenerate, AParentlessParticleBlendsTowardsItsOwnPlace) {
    auto* loose = Node("loose", nullptr, {3, 0, 0})->AddComponent<ClothParticle>();
    loose->usingEachSettings = true;
    loose->dynamicRatio = 0.5f;
    loose->dragForce = 0;
    Manage(Node("holder"), {loose});
    Frames(1);
    loose->setPrevPos({3, -0.4f, 0});  // moving up at 0.4 a step
    Frames(1);
    EXPECT_TRUE(Near(loose->currPos(), {3, 0.2f, 0}));
    EXPECT_TRUE(Near(loose->orgPos, {3, 0, 0}));
}

TEST_F(ClothDegenerate, AParticleListedAfterEnablingWaitsForTheNext) {
    GameObject* bone = Node("bone");
    ClothParticleManager* manager = Manage(Node("holder"), {});
    Frames(1);
    ClothParticle* late = Tip(bone, {0, -1, 0});
    manager->clothParticles->push_back(late);
    const auto pose = Pose({bone});
    Frames(1);
    ExpectPoseKept({bone}, pose);
    manager->setEnabled(false);
    manager->setEnabled(true);
    EXPECT_TRUE(Near(late->currPos(), {0, -1, 0}));
}

// A collider or a particle destroyed while its manager still lists it is passed over; the rest of
// the chain goes on stepping.
TEST_F(ClothDegenerate, DestroyedCollidersAndParticlesInTheListsAreSkipped) {
    GameObject* top = Node("top");
    std::vector<ClothParticle*> chain = Chain(top, 2);
    ClothParticleManager* manager = Manage(Node("holder"), chain);
    GameObject* ball = Node("ball", nullptr, {0.2f, -1, 0});
    auto* sphere = ball->AddComponent<ClothSphereCollider>();
    sphere->radius = 0.3f;
    manager->colliders->push_back(sphere);
    Frames(1);
    engine::Object::Destroy(ball);
    engine::Object::Destroy(chain[1]->gameObject());
    Frames(3);
    EXPECT_TRUE(Finite(chain[0]->currPos()));
    EXPECT_TRUE(Finite(top->transform()->rotation()));
    EXPECT_NEAR(Vector3::Distance(At(chain[0]), top->transform()->position()), 1, 1e-4f);
}

// Rest distances are measured when the manager is enabled: a neighbour listed later has none yet
// and pulls nothing until the next enable, so the particle moves exactly like a twin without it.
TEST_F(ClothDegenerate, ANeighbourListedAfterEnablingPullsNothingUntilTheNext) {
    GameObject* far = Node("far", nullptr, {10, -1, 0});
    std::vector<ClothParticle*> twins;
    for (float x : {0.0f, 5.0f}) {
        GameObject* bone = Node("bone", nullptr, {x, 0, 0});
        ClothParticle* tip = Tip(bone, {0, -1, 0});
        tip->neighbors = {Node("side", bone, {1, -1, 0})->transform()};
        twins.push_back(tip);
    }
    ClothParticleManager* manager = Manage(Node("holder"), twins);
    manager->elasticForce = 50;
    Frames(1);
    twins[0]->neighbors.push_back(far->transform());
    Frames(3);
    const Vector3 offset{5, 0, 0};
    EXPECT_TRUE(Near(twins[0]->currPos() + offset, twins[1]->currPos()));
    EXPECT_EQ(twins[0]->neighborsDistance.size(), 1u);
    manager->setEnabled(false);
    manager->setEnabled(true);
    EXPECT_EQ(twins[0]->neighborsDistance.size(), 2u) << "the next enable measures it";
}

}  // namespace
}  // namespace clothtest
