// Chains: the hand-down of the manager's values along each chain, the bones following their
// particles, and enabling again onto the current pose.
#include <string>
#include <vector>

#include "tests/battle/ClothFixture.h"

namespace clothtest {
namespace {

class ClothChain : public ClothTest {};

// A linear curve from 0 to 1 over keys at times 1 and 3: particle j of 4 samples j / 4 of the span.
TEST_F(ClothChain, CurvesAreSampledAlongTheChainAtStart) {
    GameObject* top = Node("top");
    std::vector<ClothParticle*> chain = Chain(top, 4);
    chain[2]->usingEachSettings = true;
    chain[2]->stiffnessForce = 7;
    chain[2]->dynamicRatio = 0.25f;
    ClothParticleManager* manager = Manage(Node("holder"), chain);
    manager->stiffnessCurve = AnimationCurve::Linear(1, 0, 3, 1);
    manager->stiffnessForce = 0.4f;
    manager->dragCurve = AnimationCurve::Linear(1, 0, 3, 1);
    manager->dragForce = 2;
    manager->elasticCurve = AnimationCurve::Linear(1, 0, 3, 1);
    manager->elasticForce = 4;
    manager->localElasticCurve = AnimationCurve::Linear(1, 1, 3, 0);
    manager->localElasticForce = 0.8f;
    manager->dynamicRatioCurve = AnimationCurve::Linear(0, 0, 1, 4);
    manager->dynamicRatio = 0.5f;
    Frames(1);

    struct Want {
        float stiffness, drag, elastic, localElastic, ratio;
    };
    const Want wants[] = {
        {0, 0, 0, 0.8f, 0},
        {0.1f, 0.5f, 1, 0.6f, 0.5f},
        {7, 1, 1, 0.1f, 0.25f},  // its own settings, still counted in the chain's length
        {0.3f, 1.5f, 3, 0.2f, 1},  // 4 * 0.75 * 0.5 = 1.5, clamped
    };
    for (size_t j = 0; j < chain.size(); ++j) {
        SCOPED_TRACE("particle " + std::to_string(j));
        EXPECT_NEAR(chain[j]->stiffnessForce, wants[j].stiffness, 1e-6f);
        EXPECT_NEAR(chain[j]->dragForce, wants[j].drag, 1e-6f);
        EXPECT_NEAR(chain[j]->elasticForce, wants[j].elastic, 1e-6f);
        EXPECT_NEAR(chain[j]->localElasticForce, wants[j].localElastic, 1e-6f);
        EXPECT_NEAR(chain[j]->dynamicRatio, wants[j].ratio, 1e-6f);
    }

    // Once only: later changes on the manager do not reach the particles.
    manager->stiffnessForce = 100;
    Frames(1);
    EXPECT_NEAR(chain[1]->stiffnessForce, 0.1f, 1e-6f);
}

TEST_F(ClothChain, EachChainHeadStartsItsOwnCount) {
    GameObject* left = Node("left");
    GameObject* right = Node("right", nullptr, {5, 0, 0});
    std::vector<ClothParticle*> particles = Chain(left, 2);
    for (ClothParticle* p : Chain(right, 3)) particles.push_back(p);
    // An inactive link is not counted: the chain below the right top has two particles then.
    particles[4]->gameObject()->SetActive(false);
    ClothParticleManager* manager = Manage(Node("holder"), particles);
    manager->stiffnessCurve = AnimationCurve::Linear(0, 0, 1, 1);
    manager->stiffnessForce = 1;
    Frames(1);
    EXPECT_NEAR(particles[0]->stiffnessForce, 0, 1e-6f);
    EXPECT_NEAR(particles[1]->stiffnessForce, 0.5f, 1e-6f);
    EXPECT_NEAR(particles[2]->stiffnessForce, 0, 1e-6f);
    EXPECT_NEAR(particles[3]->stiffnessForce, 0.5f, 1e-6f);
}

TEST_F(ClothChain, ParticlesShareTheManagersColliderArray) {
    GameObject* top = Node("top");
    std::vector<ClothParticle*> chain = Chain(top, 2);
    auto own = std::make_shared<ClothColliderArray>();
    chain[1]->usingEachSettings = true;
    chain[1]->colliders = own;
    ClothParticleManager* manager = Manage(Node("holder"), chain);
    auto* sphere = Node("ball", nullptr, {3, 0, 0})->AddComponent<ClothSphereCollider>();
    manager->colliders->push_back(sphere);
    const auto handed = manager->colliders;
    Frames(1);
    EXPECT_EQ(chain[0]->colliders, handed);
    EXPECT_EQ(chain[1]->colliders, own);

    // A new array on the manager is the manager's alone; the particles keep the one they got.
    manager->colliders = std::make_shared<ClothColliderArray>();
    Frames(1);
    EXPECT_EQ(chain[0]->colliders, handed);
}

// After a step every bone points at its particle, which sits at the bone's length: the particle's
// transform is where the simulation put it.
TEST_F(ClothChain, BonesFollowTheirParticles) {
    GameObject* top = Node("top");
    std::vector<ClothParticle*> chain = Chain(top, 4, 0.5f);
    ClothParticleManager* manager = Manage(Node("holder"), chain);
    manager->dragForce = 0.2f;
    Frames(1);
    chain[3]->setPrevPos(chain[3]->currPos() + Vector3{-0.3f, 0, 0.2f});
    chain[1]->setPrevPos(chain[1]->currPos() + Vector3{0.1f, 0, 0});
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        for (size_t j = 0; j < chain.size(); ++j) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", particle " + std::to_string(j));
            const Vector3 bone = chain[j]->parent->position();
            EXPECT_TRUE(Near(At(chain[j]), chain[j]->currPos(), 1e-4f));
            EXPECT_NEAR(Vector3::Distance(bone, chain[j]->currPos()), 0.5f, 1e-4f);
        }
    }
    EXPECT_GT(At(chain[3]).x, 0.05f) << "the kicked tip swings";
}

TEST_F(ClothChain, EnablingAgainPutsTheClothOntoTheCurrentPose) {
    GameObject* top = Node("top");
    std::vector<ClothParticle*> chain = Chain(top, 2);
    ClothParticleManager* manager = Manage(Node("holder"), chain);
    manager->dragForce = 0;
    Frames(1);
    chain[1]->setPrevPos(chain[1]->currPos() + Vector3{0.4f, 0, 0});
    Frames(3);
    manager->setEnabled(false);
    top->transform()->setRotation(Quaternion::Euler(0, 0, 40));
    chain[0]->transform()->setLocalRotation(Quaternion::identity());
    manager->setEnabled(true);
    for (ClothParticle* p : chain) {
        EXPECT_TRUE(Near(p->currPos(), At(p)));
        EXPECT_TRUE(Near(p->prevPos(), At(p)));
    }
    const Vector3 posed = At(chain[1]);
    Frames(2);
    EXPECT_TRUE(Near(At(chain[1]), posed, 1e-4f)) << "no speed is left from before";
}

TEST_F(ClothChain, NoStepWhileDisabled) {
    GameObject* top = Node("top");
    std::vector<ClothParticle*> chain = Chain(top, 1);
    ClothParticleManager* manager = Manage(Node("holder"), chain);
    Frames(1);
    manager->setEnabled(false);
    chain[0]->setCurrPos({0.6f, -0.8f, 0});
    Frames(2);
    EXPECT_TRUE(Near(chain[0]->currPos(), {0.6f, -0.8f, 0}));
    EXPECT_TRUE(Near(At(chain[0]), {0, -1, 0}));
}

}  // namespace
}  // namespace clothtest
