// Following the animated pose: the displacement the animation gives a particle, with the root's
// turn kept out, and the re-measuring of the neighbours on the animated pose.
#include <vector>

#include "tests/battle/ClothFixture.h"

namespace clothtest {
namespace {

// A root with a bone 1 to its right, whose tip hangs 1 below; the manager blends on that root.
class ClothBlend : public ClothTest {
protected:
    ClothBlend() {
        root = Node("root");
        bone = Node("bone", root, {1, 0, 0});
        tip = Tip(bone, {0, -1, 0});
        manager = Manage(Node("holder"), {tip});
        manager->rotateRoot = root->transform();
        manager->blendAnimation = true;
    }

    Vector3 BoneDirection() const { return bone->transform()->rotation() * Vector3{0, -1, 0}; }

    GameObject* root;
    GameObject* bone;
    ClothParticle* tip;
    ClothParticleManager* manager;
};

TEST_F(ClothBlend, TheAnimatedMoveCarriesTheParticleWithoutSpeed) {
    Frames(1);
    EXPECT_TRUE(Near(tip->animeTrs, {0, 0, 0}));
    root->transform()->setPosition({2, 0, 0});
    Frames(1);
    EXPECT_TRUE(Near(tip->animeTrs, {2, 0, 0}));
    EXPECT_TRUE(Near(BoneDirection(), {0, -1, 0}));
    Frames(3);
    EXPECT_TRUE(Near(BoneDirection(), {0, -1, 0})) << "carried along, it gained no swing";
    EXPECT_TRUE(Near(tip->animeTrs, {0, 0, 0}));
}

TEST_F(ClothBlend, WithoutBlendingTheParticleLagsBehindTheMove) {
    manager->blendAnimation = false;
    Frames(1);
    root->transform()->setPosition({2, 0, 0});
    Frames(1);
    EXPECT_LT(BoneDirection().x, -0.5f) << "the tip stayed behind, so the bone leans back";
}

TEST_F(ClothBlend, TheRootsTurnIsKeptOutOfTheDisplacement) {
    Frames(1);
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    root->transform()->setRotation(turned);
    root->transform()->setPosition({0, 0.5f, 0});
    Frames(1);
    EXPECT_TRUE(Near(tip->animeTrs, {0, 0.5f, 0})) << "only the move counts, not the turn";
    EXPECT_EQ(root->transform()->rotation(), turned);
    EXPECT_EQ(tip->prevRootRotate, turned);
}

// A root handed over after preparation has no rotation on record: the first read takes the one
// the root has, so the root is never set to a stale rotation and the particle does not jump.
TEST_F(ClothBlend, AHandedOverRootIsReadBeforeItIsRestored) {
    Frames(2);
    GameObject* other = Node("other root");
    other->transform()->setRotation(Quaternion::Euler(0, 0, 30));
    bone->transform()->SetParent(other->transform());
    tip->TakeRoot(other->transform(), true);
    Frames(1);
    EXPECT_TRUE(Near(tip->animeTrs, {0, 0, 0}));
    EXPECT_EQ(other->transform()->rotation(), Quaternion::Euler(0, 0, 30));
    EXPECT_TRUE(Near(BoneDirection(), {0, -1, 0}));
}

TEST_F(ClothBlend, NeighbourDistancesFollowTheAnimatedPose) {
    GameObject* side = Node("side", root, {2, -1, 0});
    tip->neighbors = {side->transform()};
    Frames(1);
    ASSERT_EQ(tip->neighborsDistance.size(), 1u);
    EXPECT_FLOAT_EQ(tip->neighborsDistance[0], 1);
    side->transform()->setLocalPosition({3, -1, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(tip->neighborsDistance[0], 2);

    manager->blendAnimation = false;  // read at every step: no more re-measuring
    side->transform()->setLocalPosition({4, -1, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(tip->neighborsDistance[0], 2);
}

}  // namespace
}  // namespace clothtest
