// The shapes' spring tests, the spring record and the quadratic solver they lean on.
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "tests/battle/ClothFixture.h"
#include "tests/battle/ClothShapes.h"

namespace clothtest {
namespace {

// Calls the collision routines directly with spring ends and a normal, without a manager or any
// frames, so each result depends on the arguments and the shape alone. A shape returns new
// positions for both ends; the tests interpolate between them to find the point that was in
// contact and measure it with the separate formulas of ClothShapes.h. The capsule and the round
// cone are prepared after their sizes are set and before they are asked. The last test covers the
// normal that decides which side a spring is pushed to.
TEST(ClothMathTest, QuadraticEquation) {
    struct Case {
        const char* name;
        float a, b, c;
        bool solved;
        float s1, s2;
    };
    // The first root is the one that subtracts the square root before dividing by 2a, so a
    // negative a reverses the order: -1, 3, -2 gives (-3 - 1) / -2 = 2 and then 1. A linear
    // equation reports its single root twice.
    const Case cases[] = {
        {"two roots", 1, -3, 2, true, 1, 2},
        {"two roots, a below 0", -1, 3, -2, true, 2, 1},
        {"one double root", 1, -2, 1, true, 1, 1},
        {"no real root", 1, 0, 1, false, 0, 0},
        {"linear", 0, 2, -4, true, 2, 2},
        {"nothing to solve", 0, 0, 3, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 9 shows that both outputs are written even when there is no solution,
        // where they must become 0.
        float s1 = 9, s2 = 9;
        EXPECT_EQ(ClothMath::QuadraticEquation(c.a, c.b, c.c, s1, s2), c.solved);
        EXPECT_FLOAT_EQ(s1, c.s1);
        EXPECT_FLOAT_EQ(s2, c.s2);
    }
}

class ClothSpringTests : public ClothTest {};

// Capsule radius 0.5, height 3 upright at the origin (axis from (0, 1, 0) to (0, -1, 0)).
TEST_F(ClothSpringTests, CapsulePushesTheSpringsNearestPoint) {
    auto* capsule = Node("capsule")->AddComponent<ClothCapsuleCollider>();
    capsule->height = 3;
    // Has to follow the height, as the calls below use the prepared shape. Half the height less
    // the radius, 1.5 - 0.5, puts the axis ends 1 above and 1 below the centre.
    capsule->IndepedentBoneCollideCalculation();
    struct Case {
        const char* name;
        Vector3 a, b, normal;
        bool moved;
        float lambda;   // where the spring crosses x = 0
        float finalZ;   // of the moved crossing point
    };
    // The crossing springs lie 0.2 in front of the axis: they move 0.3 to reach the surface at
    // 0.5, or 0.7 the other way to reach -0.5. Their ends at x = -1 and x = 3 put the crossing a
    // quarter of the way along, so weights swapped between A and B would show up, which a middle
    // crossing would hide.
    const Case cases[] = {
        {"crossing in front, pushed out", {-1, 0.2f, 0.2f}, {3, 0.2f, 0.2f}, {0, 0, 1}, true, 0.25f, 0.5f},
        {"crossing, normal facing away: through", {-1, 0.2f, 0.2f}, {3, 0.2f, 0.2f}, {0, 0, -1}, true, 0.25f, -0.5f},
        {"clear of the capsule", {-1, 0.2f, 0.7f}, {1, 0.2f, 0.7f}, {0, 0, 1}, false, 0, 0},
        {"parallel to the axis, inside", {0.2f, -0.5f, 0}, {0.2f, 0.5f, 0}, {1, 0, 0}, false, 0, 0},
        {"no length", {0.2f, 0, 0}, {0.2f, 0, 0}, {1, 0, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpringFallback out = capsule->CollideConstraint(c.a, c.b, c.a, c.b, c.normal);
        EXPECT_TRUE(Finite(out.fallbackPositionA) && Finite(out.fallbackPositionB));
        if (!c.moved) {
            // Zero tolerance: an untouched spring must come back with exactly the ends it was
            // given.
            EXPECT_TRUE(Near(out.fallbackPositionA, c.a, 0));
            EXPECT_TRUE(Near(out.fallbackPositionB, c.b, 0));
            continue;
        }
        // The two ends may move by different amounts, so the check is on the point that was in
        // contact, found again at the same fraction of the moved spring.
        const Vector3 crossing = Vector3::LerpUnclamped(out.fallbackPositionA, out.fallbackPositionB, c.lambda);
        EXPECT_TRUE(Near(crossing, {0, 0.2f, c.finalZ}));
        EXPECT_NEAR(SegmentDistance(crossing, {0, 1, 0}, {0, -1, 0}), 0.5f, 1e-5f);
    }
    const auto contact = capsule->CalculateFallback({-1, 0.2f, 0.2f}, {3, 0.2f, 0.2f}, capsule->upCenter,
                                                    capsule->downCenter);
    ASSERT_TRUE(contact.has_value());
    // The direction runs from the capsule's axis to the spring, the distance is measured to the
    // axis and not to the surface, and BLambda is the fraction of the way from A to B.
    EXPECT_TRUE(Near(contact->direction, {0, 0, 1}));
    EXPECT_NEAR(contact->distance, 0.2f, 1e-6f);
    EXPECT_NEAR(contact->BLambda, 0.25f, 1e-6f);
}

TEST_F(ClothSpringTests, SpherePushesTheSpringsNearestPoint) {
    auto* sphere = Node("ball")->AddComponent<ClothSphereCollider>();
    // The sphere keeps its default radius, which the result shows to be 1: the nearest point, a
    // quarter along, goes from z = 0.5 to z = 1. At z = 1.5 the spring below stays clear.
    const SpringFallback out = sphere->CollideConstraint({-1, 0, 0.5f}, {3, 0, 0.5f}, {0, 0, 1});
    const Vector3 crossing = Vector3::LerpUnclamped(out.fallbackPositionA, out.fallbackPositionB, 0.25f);
    EXPECT_TRUE(Near(crossing, {0, 0, 1}));
    const SpringFallback clear = sphere->CollideConstraint({-1, 0, 1.5f}, {1, 0, 1.5f}, {0, 0, 1});
    EXPECT_TRUE(Near(clear.fallbackPositionA, {-1, 0, 1.5f}, 0));
}

// Cone from r1 = 1 at (0, 1, 0) to r2 = 0.5 at (0, -1, 0). A spring across it, level and
// symmetric about the axis, is deepest at its middle: pushed out, it just touches the side.
TEST_F(ClothSpringTests, RoundConePushesTheSpringOutOrThrough) {
    ClothRoundConeCollider* cone = RoundCone(1, 0.5f, 2);
    // RoundCone prepares only the bone test; the spring test has its own set of values. With radii
    // 1 and 0.5 and height 2, rr is 0.5 - 1, l2 is 2 * 2, il is 1 / 2 and generatrix2 is 4 - 0.25.
    cone->IndepedentSpringCollideCalculation();
    const auto& r = cone->independentResults_SpringColiide;
    EXPECT_FLOAT_EQ(r.rr, -0.5f);
    EXPECT_FLOAT_EQ(r.l2, 4);
    EXPECT_FLOAT_EQ(r.il, 0.5f);
    EXPECT_FLOAT_EQ(r.generatrix2, 3.75f);
    EXPECT_NEAR(r.igeneratrix_l, 2 / std::sqrt(3.75f), 1e-6f);
    // Least distance from the cone over 401 points of the spring, negative where a point is
    // inside. Sample 200 falls exactly on the middle, the deepest point of the symmetric springs
    // below, so a spring that just touches gives 0.
    const auto deepest = [](const SpringFallback& s) {
        float least = std::numeric_limits<float>::infinity();
        for (int i = 0; i <= 400; ++i) {
            const Vector3 p = Vector3::LerpUnclamped(s.fallbackPositionA, s.fallbackPositionB, i / 400.0f);
            least = std::min(least, RoundConeDistance(p, {0, 1, 0}, 1, {0, -1, 0}, 0.5f));
        }
        return least;
    };
    struct Case {
        const char* name;
        Vector3 a, b, normal;
        float side;  // sign of the moved spring's z
    };
    // Each spring starts inside: the upper ones pass about 0.45 from the centre of the sphere of
    // radius 1, the lower one about 0.22 from the centre of the sphere of radius 0.5. The sign of
    // the normal alone decides which side they leave by.
    const Case cases[] = {
        {"across the side, out to the near surface", {-2, 0, 0.3f}, {2, 0, 0.3f}, {0, 0, 1}, 1},
        {"across the side, through to the normal's side", {-2, 0, 0.3f}, {2, 0, 0.3f}, {0, 0, -1}, -1},
        {"across the upper sphere", {-2, 1.4f, 0.2f}, {2, 1.4f, 0.2f}, {0, 0, 1}, 1},
        {"across the upper sphere, through", {-2, 1.4f, 0.2f}, {2, 1.4f, 0.2f}, {0, 0, -1}, -1},
        {"across the lower sphere", {-2, -1.2f, -0.1f}, {2, -1.2f, -0.1f}, {0, 0, -1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpringFallback out = cone->CollideConstraint(c.a, c.b, c.normal);
        EXPECT_NEAR(deepest(out), 0, 1e-3f);
        EXPECT_GT(out.fallbackPositionA.z * c.side, 0);
        EXPECT_NEAR(out.fallbackPositionA.z, out.fallbackPositionB.z, 1e-5f) << "moved as one";
    }
    // Along the axis the quadratic has nothing to solve; the point nearest the upper centre is
    // the deepest, and it comes out.
    const SpringFallback along = cone->CollideConstraint({0.3f, 3, 0}, {0.3f, -3, 0}, {1, 0, 0});
    EXPECT_TRUE(Finite(along.fallbackPositionA) && Finite(along.fallbackPositionB));
    // A third of the way from y = 3 to y = -3 is y = 1, level with the upper centre.
    EXPECT_NEAR(RoundConeDistance(Vector3::LerpUnclamped(along.fallbackPositionA, along.fallbackPositionB, 1 / 3.0f),
                                  {0, 1, 0}, 1, {0, -1, 0}, 0.5f),
                0, 1e-4f);
    const SpringFallback clear = cone->CollideConstraint({-2, 0, 1.5f}, {2, 0, 1.5f}, {0, 0, 1});
    EXPECT_TRUE(Near(clear.fallbackPositionA, {-2, 0, 1.5f}, 0));
}

// A, B and A's bone P: the normal is unit Cross(B - A, P - B).
TEST_F(ClothSpringTests, SpringNormalAndIdentity) {
    GameObject* bone = Node("bone");
    ClothParticle* a = Tip(bone, {-1, -1, 0}, "a");
    ClothParticle* b = Tip(bone, {1, -1, 0}, "b");
    ClothParticle* c = Tip(bone, {0, -2, 0}, "c");
    const ClothSpring plain(a, b);
    EXPECT_TRUE(Near(plain.GetNormal(), {0, 0, 1}));
    // The third argument is a direction the normal should agree with. It need not be parallel: (0,
    // 0.2, 3) lies on the same side as (0, 0, 1), so nothing is flipped, while (0, 0, -1) below is
    // opposed and sets the flag.
    EXPECT_FALSE(ClothSpring(a, b, {0, 0.2f, 3}).inverseNormal);
    const ClothSpring flipped(a, b, {0, 0, -1});
    EXPECT_TRUE(flipped.inverseNormal);
    EXPECT_TRUE(Near(flipped.GetNormal(), {0, 0, -1}));

    // Identity depends on the pair of particles alone; neither their order nor the flipped normal
    // makes a different spring.
    EXPECT_TRUE(ClothSpring::IsSame(plain, ClothSpring(b, a)));
    EXPECT_TRUE(ClothSpring::IsSame(plain, flipped));
    EXPECT_FALSE(ClothSpring::IsSame(plain, ClothSpring(a, c)));

    // The spring was built while the bone was still set, so a zero normal here shows that the bone
    // is looked up at each call and not remembered.
    a->parent = nullptr;
    EXPECT_TRUE(Near(plain.GetNormal(), {0, 0, 0})) << "no bone, no normal";
    engine::Object::Destroy(b->gameObject());
    // Here the first particle still has its bone, so it is the destroyed second one that leaves
    // the spring without a normal.
    EXPECT_TRUE(Near(ClothSpring(c, b).GetNormal(), {0, 0, 0}));
}

}  // namespace
}  // namespace clothtest
