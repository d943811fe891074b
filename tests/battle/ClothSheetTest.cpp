// Particles joined sideways: the elastic links, the sheet normal, the twist correction and the
// springs tested against the colliders.
#include <memory>
#include <string>

#include "tests/battle/ClothFixture.h"

namespace clothtest {
namespace {

// Sets up small rigs by hand and checks where a step leaves tips that are linked to each other or
// to free-standing neighbours. The stretch and twist tests run one frame to record the rest state,
// disturb the rig, then run a second frame and compare. The normal test calls Prepare directly and
// needs no frame. ClothSpringPass joins two tips by a spring beside a shape; its settings must go
// in before the first frame, since that frame both starts the manager and steps it.
class ClothSheet : public ClothTest {};

// Stretched from 1 to 2 with elastic 10: force (2, 0, 0) * 1 * 10 / 100 beside the stiffness push.
TEST_F(ClothSheet, AStretchedLinkPullsTowardsTheNeighbour) {
    GameObject* bone = Node("bone");
    GameObject* right = Node("right", nullptr, {1, -1, 0});
    GameObject* far = Node("far", nullptr, {0, -1, 5});
    ClothParticle* tip = Tip(bone, {0, -1, 0});
    tip->neighbors = {right->transform(), far->transform()};
    ClothParticleManager* manager = Manage(Node("holder"), {tip});
    manager->elasticForce = 10;
    Frames(1);
    ASSERT_EQ(tip->neighborsDistance.size(), 2u);
    EXPECT_FLOAT_EQ(tip->neighborsDistance[1], 5);
    right->transform()->setPosition({2, -1, 0});
    Frames(1);
    // The stiffness push adds (0, -0.1, 0) to the link's (0.2, 0, 0), so the tip goes to (0.2,
    // -1.1, 0). Putting it back at length 1 from the bone divides by 1.118034, which gives the
    // expected point. The far neighbour is still at its rest distance of 5 and adds nothing.
    EXPECT_TRUE(Near(tip->currPos(), {0.178885f, -0.983870f, 0}));
}

TEST_F(ClothSheet, TheNormalComesFromTheFirstTwoNeighbours) {
    struct Case {
        const char* name;
        std::vector<Vector3> neighbours;
        Vector3 world;
    };
    const Case cases[] = {
        {"one neighbour: from it to the particle", {{1, -1, 0}}, {0, 0, -1}},
        {"two: from the second to the first", {{1, -1, 0}, {-1, -1, 0}}, {0, 0, 1}},
        {"a third does not count", {{1, -1, 0}, {-1, -1, 0}, {0, -1, 3}}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* bone = Node("bone");
        ClothParticle* tip = Tip(bone, {0, -1, 0});
        // A quarter turn makes the tip's local axes differ from the world's, so a normal stored in
        // world space would fail below: (0, 0, 1) in the world has to be stored as (-1, 0, 0).
        tip->transform()->setLocalRotation(Quaternion::Euler(0, 90, 0));
        for (const Vector3& at : c.neighbours) tip->neighbors.push_back(Node("n", nullptr, at)->transform());
        tip->Prepare();
        EXPECT_TRUE(Near(tip->transform()->rotation() * tip->normal, c.world));
        EXPECT_TRUE(Near(tip->normal, Quaternion::Inverse(Quaternion::Euler(0, 90, 0)) * c.world));
        engine::Object::Destroy(bone);
    }
}

// The bone twisted about its own length turns the sheet; the correction turns it back so the
// sheet faces as it did at rest.
TEST_F(ClothSheet, TwistCorrectionTurnsTheSheetBack) {
    for (bool correct : {true, false}) {
        SCOPED_TRACE(correct ? "with the correction" : "without it");
        GameObject* bone = Node("bone");
        GameObject* side = Node("side", nullptr, {1, -1, 0});
        ClothParticle* tip = Tip(bone, {0, -1, 0});
        tip->neighbors = {side->transform()};
        ClothParticleManager* manager = Manage(Node("holder"), {tip});
        manager->rotationCorrection = correct;
        Frames(1);
        const Vector3 facing = tip->transform()->rotation() * tip->normal;
        tip->usingEachSettings = true;
        tip->blendAnimation = true;  // the bone keeps the twist instead of being restored
        // The tip hangs on the axis of this turn, so the twist leaves its position alone and
        // changes only the facing. Uncorrected, the normal swings from (0, 0, -1) to about (-0.5,
        // 0, -0.87), far outside the tolerance, so the second pass shows that the correction does
        // the work.
        bone->transform()->setRotation(Quaternion::Euler(0, 30, 0));
        Frames(1);
        const Vector3 now = tip->transform()->rotation() * tip->normal;
        EXPECT_EQ(Near(now, facing, 1e-4f), correct) << now;
        EXPECT_TRUE(Near(At(tip), {0, -1, 0}, 1e-5f));
        // Both passes build their rig in the same place, so the first one is taken down and a
        // frame is run before the next is built.
        engine::Object::Destroy(bone);
        engine::Object::Destroy(manager->gameObject());
        Frames(1);
    }
}

// Two tips side by side joined by a spring whose normal faces +z; a shape sits 0.1 behind the
// spring's middle (at z 0.1), the tips themselves well clear of it.
class ClothSpringPass : public ClothTest {
protected:
    struct Rig {
        ClothParticle* a;
        ClothParticle* b;
        ClothParticleManager* manager;
    };

    // Builds one rig centred on x and hands the new shape back through the reference, so the
    // caller can size it before the first frame. The tips end up at x - 1 and x + 1, a full unit
    // from the shape's centre line, so with radii of 0.3 and 0.1 only the spring between them can
    // meet the shape.
    template <class Shape>
    Rig Build(float x, bool inverseNormal, Shape*& shape) {
        GameObject* left = Node("left", nullptr, {x - 1, 0, 0});
        GameObject* right = Node("right", nullptr, {x + 1, 0, 0});
        Rig rig{Tip(left, {0, -1, 0}), Tip(right, {0, -1, 0}), nullptr};
        rig.a->radius = rig.b->radius = 0.1f;
        rig.manager = Manage(Node("holder"), {rig.a, rig.b});
        auto spring = std::make_shared<ClothSpring>(rig.a, rig.b);
        spring->inverseNormal = inverseNormal;
        rig.manager->clothSprings = std::make_shared<ClothSpringArray>(ClothSpringArray{spring});
        shape = Node("shape", nullptr, {x, -1, 0.1f})->AddComponent<Shape>();
        rig.manager->colliders->push_back(shape);
        return rig;
    }
};

TEST_F(ClothSpringPass, OnlyCapsulesPushSprings) {
    ClothCapsuleCollider* through = nullptr;
    ClothCapsuleCollider* out = nullptr;
    ClothSphereCollider* sphere = nullptr;
    ClothRoundConeCollider* cone = nullptr;
    // The rigs stand 10 apart, so all four can run in the same frame without touching one another.
    const Rig pushedThrough = Build(0, false, through);
    const Rig pushedOut = Build(10, true, out);
    const Rig sphereRig = Build(20, false, sphere);
    const Rig coneRig = Build(30, false, cone);
    for (ClothCapsuleCollider* capsule : {through, out}) {
        capsule->radius = 0.3f;
        capsule->height = 4;
    }
    sphere->radius = 0.3f;
    cone->radius1 = cone->radius2 = 0.3f;
    cone->rotation = {90, 0, 0};
    // B - A is (2, 0, 0) and P - B is (-2, 1, 0); their cross product points along +z.
    EXPECT_TRUE(Near(pushedThrough.manager->clothSprings->front()->GetNormal(), {0, 0, 1}));
    Frames(1);

    struct Case {
        const char* name;
        const Rig& rig;
        bool towardsPlusZ, moved;
    };
    const Case cases[] = {
        {"crossed against its normal: through to the normal's side", pushedThrough, true, true},
        {"facing the near side: out of the nearest surface", pushedOut, false, true},
        {"a sphere leaves springs alone", sphereRig, false, false},
        {"a round cone leaves springs alone", coneRig, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (ClothParticle* p : {c.rig.a, c.rig.b}) {
            const float z = At(p).z;
            if (!c.moved) {
                EXPECT_NEAR(z, 0, 1e-6f);
            } else if (c.towardsPlusZ) {
                // The capsule's far surface is at z = 0.1 + 0.3 = 0.4. Putting each tip back at
                // length 1 from its bone draws it slightly short of that, so a bound is tested and
                // not the exact depth.
                EXPECT_GT(z, 0.3f);
            } else {
                // The near surface is at z = 0.1 - 0.3 = -0.2, and the length rule again leaves
                // the tips a little short of it.
                EXPECT_LT(z, -0.15f);
            }
            EXPECT_NEAR(Vector3::Distance(At(p), p->parent->position()), 1, 1e-5f);
        }
    }
    EXPECT_GT(coneRig.manager->colliders->size(), 0u);
    // The cone's spring values are filled in even though its springs stay put, so the unmoved case
    // above is not due to a collider that was never reached.
    EXPECT_GT(cone->independentResults_SpringColiide.l2, 0) << "prepared for the spring pass";
}

TEST_F(ClothSpringPass, NoSpringsNoSpringPreparation) {
    ClothRoundConeCollider* cone = nullptr;
    const Rig rig = Build(0, false, cone);
    // Swapped in before the first frame, so the manager never steps with the spring that Build
    // made. The bone values are still computed, while the spring values keep their initial 0.
    rig.manager->clothSprings = std::make_shared<ClothSpringArray>();
    Frames(1);
    EXPECT_GT(cone->independentResults_BoneColiide.l2, 0);
    EXPECT_EQ(cone->independentResults_SpringColiide.l2, 0);
}

}  // namespace
}  // namespace clothtest
