// Pushing particles out of the three shapes, where the shapes sit, and their size setters.
#include <initializer_list>
#include <string>

#include "tests/battle/ClothFixture.h"
#include "tests/battle/ClothShapes.h"

namespace clothtest {
namespace {

// A particle position and what must hold of its fallback.
struct PushCase {
    const char* name;
    Vector3 particle;
    // False demands that the position comes back exactly as given, not merely close to it.
    bool moved;
};

class ClothColliders : public ClothTest {};

// A particle left where it was, or moved to `reach` from the shape by the test's own measure.
template <class Distance>
void ExpectPushes(ClothCollider& shape, std::initializer_list<PushCase> cases, float particleRadius, float reach,
                  Distance distance, float tol = 1e-5f) {
    // For a moved particle only the distance is measured, so a push in the wrong direction could
    // still pass; the sphere test checks the direction separately.
    for (const PushCase& k : cases) {
        SCOPED_TRACE(k.name);
        const Vector3 out = shape.CollideConstraint(k.particle, particleRadius);
        if (k.moved) {
            EXPECT_NEAR(distance(out), reach, tol);
        } else {
            EXPECT_TRUE(Near(out, k.particle, 0));
        }
    }
}

// Sphere of radius 1 at (1, 3, 3) (a bone at (1, 2, 3) with offset (0, 1, 0)); particle radius 0.5.
TEST_F(ClothColliders, SpherePushOut) {
    auto* sphere = Node("ball", nullptr, {1, 2, 3})->AddComponent<ClothSphereCollider>();
    sphere->offset = {0, 1, 0};
    const Vector3 c{1, 3, 3};
    // The limit is the sum of the radii, 1 + 0.5 = 1.5. At exactly 1.5 nothing moves. The offset
    // (0.3, 0.4, 0) has length 0.5 and is stretched threefold to (0.9, 1.2, 0). At the centre
    // there is no direction to push along, so the particle stays.
    const std::initializer_list<PushCase> cases = {
        {"outside", c + Vector3{2, 0, 0}, false},
        {"exactly touching", c + Vector3{1.5f, 0, 0}, false},
        {"inside", c + Vector3{0.3f, 0.4f, 0}, true},
        {"deep inside, off the axes", c + Vector3{-0.1f, 0.05f, 0.2f}, true},
        {"at the centre", c, false},
    };
    ExpectPushes(*sphere, cases, 0.5f, 1.5f, [&](Vector3 p) { return Vector3::Distance(p, c); });
    // The push must run along the line from the centre through the particle. Unmoved cases are
    // skipped, as the one at the centre has no such direction.
    for (const PushCase& k : cases) {
        if (!k.moved) continue;
        const Vector3 out = sphere->CollideConstraint(k.particle, 0.5f);
        EXPECT_TRUE(Near((out - c).normalized(), (k.particle - c).normalized())) << k.name;
    }
}

// Capsule of radius 0.5 and height 3 upright at the origin: caps at y = +-1. Particle radius 0.25.
TEST_F(ClothColliders, CapsulePushOut) {
    // The radius is left at its default of 0.5, which puts the cap centres at 3 / 2 - 0.5 = 1
    // above and below the middle.
    auto* capsule = Node("capsule")->AddComponent<ClothCapsuleCollider>();
    capsule->height = 3;
    // Fills upCenter, downCenter and u2d from the current sizes and transform, so it has to run
    // after the sizes are set.
    capsule->IndepedentBoneCollideCalculation();
    EXPECT_TRUE(Near(capsule->upCenter, {0, 1, 0}));
    EXPECT_TRUE(Near(capsule->downCenter, {0, -1, 0}));
    // Points from the upper centre to the lower: (0, -1, 0) - (0, 1, 0).
    EXPECT_TRUE(Near(capsule->u2d, {0, -2, 0}));
    // The reach is 0.5 + 0.25 = 0.75, measured from the segment between the cap centres. The point
    // (0, 1.3, 0.4) is 0.5 from the upper centre and moves; (0, -1.8, 0) is 0.8 from the lower one
    // and stays. A point on the axis has no sideways direction and stays as well.
    ExpectPushes(*capsule,
                 {
                     {"outside the side", {1, 0, 0}, false},
                     {"exactly touching the side", {0.75f, 0.5f, 0}, false},
                     {"inside the side", {0.3f, 0.5f, -0.1f}, true},
                     {"inside the upper cap", {0, 1.3f, 0.4f}, true},
                     {"inside the lower cap", {0.2f, -1.5f, 0}, true},
                     {"outside beyond the lower cap", {0, -1.8f, 0}, false},
                     {"on the axis", {0, 0.2f, 0}, false},
                 },
                 0.25f, 0.75f, [](Vector3 p) { return SegmentDistance(p, {0, 1, 0}, {0, -1, 0}); });
}

// Height below twice the radius: the cap centres trade places and the segment is tested as is.
TEST_F(ClothColliders, ShortCapsule) {
    auto* capsule = Node("capsule")->AddComponent<ClothCapsuleCollider>();
    capsule->radius = 1;
    capsule->height = 1;
    capsule->IndepedentBoneCollideCalculation();
    // Half the height less the radius is 0.5 - 1 = -0.5, so the upper centre ends up below the
    // lower one.
    EXPECT_TRUE(Near(capsule->upCenter, {0, -0.5f, 0}));
    EXPECT_TRUE(Near(capsule->downCenter, {0, 0.5f, 0}));
    EXPECT_TRUE(Near(capsule->CollideConstraint({0.5f, 0, 0}, 0), {1, 0, 0}));
    // The nearest point of the segment is its end at y = 0.5. The particle is 0.7 away from it,
    // less than the radius 1, and is pushed to y = 1.5.
    EXPECT_TRUE(Near(capsule->CollideConstraint({0, 1.2f, 0}, 0), {0, 1.5f, 0}));
}

// Centres: position + rotation * (turn * local + realOffset), sizes scaled by the x of the scale.
TEST_F(ClothColliders, ShapesFollowTheirBone) {
    // The quarter turn about y sends local z to world x and local x to world -z, which explains
    // the axes expected below.
    GameObject* bone = Node("bone", nullptr, {5, 0, 0});
    bone->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    bone->transform()->setLocalScale({2, 2, 2});
    auto* capsule = bone->AddComponent<ClothCapsuleCollider>();
    capsule->height = 3;
    capsule->offset = {0, 0, 1};
    capsule->rotation = {90, 0, 0};
    Vector3 up, down;
    // Doubled by the scale, the radius is 1 and the height 6, so the centres lie 6 / 2 - 1 = 2
    // from the middle. The capsule's own turn lays its y axis along z, which the bone turns to x.
    // The offset adds 2 along x: 5 + 2 + 2 = 9 and 5 + 2 - 2 = 5.
    capsule->CalculateCenters(up, down);
    EXPECT_TRUE(Near(up, {9, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(down, {5, 0, 0}, 1e-4f));
    EXPECT_FLOAT_EQ(capsule->realRadius(), 1);
    EXPECT_FLOAT_EQ(capsule->realHeight(), 6);

    // A cone's height is the distance between its two centres, with no radius taken off as for the
    // capsule. Scaled it is 4, so each centre is 2 from the bone. The cone's turn sends up to -x,
    // and the bone sends that to z.
    auto* cone = bone->AddComponent<ClothRoundConeCollider>();
    cone->height = 2;
    cone->rotation = {0, 0, 90};
    cone->CalculateCenters(up, down);
    EXPECT_TRUE(Near(up, {5, 0, 2}, 1e-4f));
    EXPECT_TRUE(Near(down, {5, 0, -2}, 1e-4f));

    auto* sphere = bone->AddComponent<ClothSphereCollider>();
    sphere->offset = {0, 0, 1};
    EXPECT_TRUE(Near(sphere->center(), {7, 0, 0}, 1e-4f));
    EXPECT_FLOAT_EQ(sphere->realRadius(), 2);
    // The real offset is scaled but not yet rotated; the bone's rotation enters only in center().
    EXPECT_TRUE(Near(sphere->realOffset(), {0, 0, 2}));
}

// Upper sphere r1 = 1 at (0, 1, 0), lower r2 = 0.5 at (0, -1, 0), so the axis is 2 long; particle
// radius 0.25. A moved particle ends 0.25 outside the surface.
TEST_F(ClothColliders, RoundConePushOut) {
    // The expected terms follow from the sizes: ba runs from the upper centre to the lower, l2 is
    // its squared length 4, rr is 1 - 0.5, a2 is l2 - rr * rr = 3.75, and il2 is 1 / l2.
    ClothRoundConeCollider* cone = RoundCone(1, 0.5f, 2);
    const auto& r = cone->independentResults_BoneColiide;
    EXPECT_TRUE(Near(r.ba, {0, -2, 0}));
    EXPECT_FLOAT_EQ(r.l2, 4);
    EXPECT_FLOAT_EQ(r.rr, 0.5f);
    EXPECT_FLOAT_EQ(r.a2, 3.75f);
    EXPECT_FLOAT_EQ(r.il2, 0.25f);
    // This measure is zero on the surface, so the reach is just the particle radius, not a sum of
    // radii. The top lies at y = 2 and touching is at 2.25. The point (0.9, -0.2, 0) is about 0.17
    // outside the surface, closer than 0.25, and is still pushed.
    ExpectPushes(*cone,
                 {
                     {"inside the upper sphere", {0.1f, 1.6f, 0.2f}, true},
                     {"exactly touching the top", {0, 2.25f, 0}, false},
                     {"outside the top", {0.2f, 2.5f, 0}, false},
                     {"inside the lower sphere", {0.1f, -1.3f, -0.1f}, true},
                     {"outside the bottom", {0, -1.9f, 0}, false},
                     {"inside the side, upper half", {0.5f, 0.4f, 0.4f}, true},
                     {"inside the side, lower half", {-0.5f, -0.6f, 0}, true},
                     {"within reach of the side", {0.9f, -0.2f, 0}, true},
                     {"outside the side", {1.6f, 0, 0}, false},
                     {"on the axis", {0, 0, 0}, false},
                 },
                 0.25f, 0.25f, [](Vector3 p) { return RoundConeDistance(p, {0, 1, 0}, 1, {0, -1, 0}, 0.5f); }, 1e-4f);
}

TEST_F(ClothColliders, ShapesWithNothingToMeasureLeaveParticlesAlone) {
    struct Case {
        const char* name;
        float radius1, radius2, height, scale;
    };
    // The side of a round cone exists only while the centres are further apart than the radii
    // differ. The first two cases break that, with 1.5 against a height of 1 and 1.3 against 0.5.
    // The last two bring the centres together, leaving a squared length of zero to divide by.
    const Case cases[] = {
        {"the upper sphere holds the lower", 2, 0.5f, 1, 1},
        {"the lower sphere holds the upper", 0.2f, 1.5f, 0.5f, 1},
        {"one centre", 1, 1, 0, 1},
        {"zero scale", 1, 0.5f, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = Node("cone");
        holder->transform()->setLocalScale({c.scale, c.scale, c.scale});
        auto* cone = holder->AddComponent<ClothRoundConeCollider>();
        cone->radius1 = c.radius1;
        cone->radius2 = c.radius2;
        cone->height = c.height;
        // Both preparations are run because both overloads are tried below, the one for a single
        // particle and the one for a spring between two.
        cone->IndepedentBoneCollideCalculation();
        cone->IndepedentSpringCollideCalculation();
        for (const Vector3& p : {Vector3{0.1f, 0.2f, 0}, Vector3{0, 0, 0}, Vector3{0.3f, -0.2f, 0.1f}}) {
            EXPECT_TRUE(Near(cone->CollideConstraint(p, 0.25f), p, 0));
            const auto spring = cone->CollideConstraint(p, p + Vector3{1, 0, 0}, {0, 0, 1});
            EXPECT_TRUE(Near(spring.fallbackPositionA, p, 0));
        }
    }
}

TEST_F(ClothColliders, SizeSettersDivideByTheScaleAndFloorTheResult) {
    GameObject* bone = Node("bone");
    bone->transform()->setLocalScale({2, 2, 2});
    auto* capsule = bone->AddComponent<ClothCapsuleCollider>();
    auto* cone = bone->AddComponent<ClothRoundConeCollider>();
    struct Case {
        const char* name;
        float value, capsuleStored, coneStored;
    };
    // The scale is 2, so 3 is stored as 1.5. The floor applies to the stored value after the
    // division: -1 gives 0.0001, not half of it.
    const Case cases[] = {
        {"a size", 3, 1.5f, 1.5f},
        {"zero: the capsule keeps it, the cone floors it", 0, 0, 0.0001f},
        {"below zero floors both", -1, 0.0001f, 0.0001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capsule->setRealRadius(c.value);
        capsule->setRealHeight(c.value);
        cone->setRealRadius1(c.value);
        cone->setRealRadius2(c.value);
        cone->setRealHeight(c.value);
        EXPECT_FLOAT_EQ(capsule->radius, c.capsuleStored);
        EXPECT_FLOAT_EQ(capsule->height, c.capsuleStored);
        EXPECT_FLOAT_EQ(cone->radius1, c.coneStored);
        EXPECT_FLOAT_EQ(cone->radius2, c.coneStored);
        EXPECT_FLOAT_EQ(cone->height, c.coneStored);
    }
    capsule->setRealOffset({2, 4, 6});
    EXPECT_TRUE(Near(capsule->offset, {1, 2, 3}));

    // At zero scale the local value cannot be recovered: setters keep what is stored, and every
    // real size reads 0.
    bone->transform()->setLocalScale({0, 0, 0});
    // Written directly to the field, so the check below can tell a kept value from the 0.0001 the
    // loop left there.
    capsule->radius = 0.7f;
    capsule->setRealRadius(5);
    cone->setRealHeight(5);
    capsule->setRealOffset({9, 9, 9});
    EXPECT_FLOAT_EQ(capsule->radius, 0.7f);
    // Still the floor value stored by the last case of the loop.
    EXPECT_FLOAT_EQ(cone->height, 0.0001f);
    EXPECT_TRUE(Near(capsule->offset, {1, 2, 3}));
    EXPECT_EQ(capsule->realRadius(), 0);
    EXPECT_EQ(cone->realRadius1(), 0);
}

TEST_F(ClothColliders, StartRecordsTheWorldToLocalMatrix) {
    GameObject* bone = Node("bone", nullptr, {1, 2, 3});
    auto* sphere = bone->AddComponent<ClothSphereCollider>();
    Frames(1);
    // The first frame runs the collider's start, which takes the matrix: the bone's own position
    // maps to the local origin.
    EXPECT_TRUE(Near(sphere->prevWorldToLocalMatrix.MultiplyPoint3x4({1, 2, 3}), {0, 0, 0}));
    bone->transform()->setPosition({0, 0, 0});
    // No frame runs after the move, so the matrix is refreshed by hand. With the bone unturned at
    // the origin, world and local points are the same.
    sphere->UpdatePrevWorldToLocalMatrix();
    EXPECT_TRUE(Near(sphere->prevWorldToLocalMatrix.MultiplyPoint3x4({1, 2, 3}), {1, 2, 3}));
}

}  // namespace
}  // namespace clothtest
