/*
 * Exercises quaternions as rotations: they are built from Euler angles, an axis and angle, a look
 * direction or a pair of vectors, then composed, inverted and interpolated. The checks either turn
 * a known vector and compare it through Near, or build the same rotation in two ways and compare
 * the quaternions. Equality accepts q and -q alike, so EXPECT_EQ on quaternions asks for the same
 * rotation, not the same four numbers. Angles are in degrees throughout, and the tests share no
 * state.
 */
#include <random>

#include "tests/engine/math/MathTestUtil.h"

namespace {

using namespace engine;
using mathtest::Finite;
using mathtest::Near;
using mathtest::UnitQuaternion;

TEST(QuaternionTest, EulerFollowsLeftHandedYUpConventions) {
    // Turning in by the rotation built from euler must give want.
    struct Case {
        Vector3 euler, in, want;
    };
    const Case cases[] = {
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},  // pitch down
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw right
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},  // roll
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
        // Order: z, then x, then y (q = qy * qx * qz).
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},     // x then y: down stays down (y-then-x gives right)
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},       // z then y: up -> left -> forward (y-then-z gives left)
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},    // z then x: right -> up -> forward (x-then-z gives up)
        {{90, 90, 90}, Vector3::right(), Vector3::right()},     // right -> up -> forward -> right
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(UnitQuaternion(q)) << c.euler;
        EXPECT_TRUE(Near(q * c.in, c.want)) << "Euler" << c.euler << " * " << c.in;
        // The overload taking three floats must agree with the one taking a vector.
        EXPECT_EQ(q, Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
    }
}

TEST(QuaternionTest, EulerIsYTimesXTimesZ) {
    // No angle here is zero, so the order of the three turns shows in the result. Some lie beyond
    // a half or a full turn, which Euler must accept as well.
    const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 5}, {89, -30, 270}, {123, 456, -789}};
    for (Vector3 e : angles) {
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_EQ(Quaternion::Euler(e), composed) << e;
        // The reversed product proves that the equality above depends on the order. Without it,
        // angles that happen to commute, or a comparison that is too loose, would let a wrong
        // order pass.
        Quaternion wrongOrder = Quaternion::AngleAxis(e.z, Vector3::forward()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                                Quaternion::AngleAxis(e.y, Vector3::up());
        EXPECT_NE(Quaternion::Euler(e), wrongOrder) << e;
    }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in, want;  // want: the canonical angles in [0, 360)
    };
    // The x values stay between -80 and 80, because beyond 90 another triple describes the same
    // rotation and the input could not be expected back. Angles outside the range wrap: {10, 370,
    // -10} becomes {10, 370 - 360, -10 + 360}, that is {10, 10, 350}.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 60, 45}, {30, 60, 45}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{10, 370, -10}, {10, 10, 350}},
        {{80, 200, 300}, {80, 200, 300}},
        {{-80, 15, 359}, {280, 15, 359}},
        {{0, 0, 180}, {0, 0, 180}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 e = q.eulerAngles();
        EXPECT_TRUE(Near(e, c.want, 1e-3f)) << c.in;
        EXPECT_EQ(Quaternion::Euler(e), q) << c.in;
    }

    // Gimbal lock (x = +-90) and arbitrary angles: the decomposition still reproduces the rotation.
    const Vector3 locked[] = {{90, 30, 0}, {90, 0, 40}, {-90, 30, 40}, {270, 10, 350}, {90, 90, 90}};
    // With x at 90, the y and z turns share one axis and only y - z matters: {90, 90, 90} is the
    // same rotation as {90, 0, 0}. The angles read back may therefore differ from the input, so
    // only the rebuilt rotation is compared.
    for (Vector3 in : locked) {
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        EXPECT_TRUE(Finite(e)) << in;
        EXPECT_EQ(Quaternion::Euler(e), q) << in << " -> " << e;
    }
    // The fixed seed makes the 2000 triples repeatable. They reach two full turns either way, so
    // wrapping is exercised along with the decomposition.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    for (int i = 0; i < 2000; ++i) {
        Vector3 in{angle(rng), angle(rng), angle(rng)};
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        // The range is half open: a full turn must be reported as 0, not 360. ASSERT ends the test
        // at the first bad triple instead of printing up to 2000 failures.
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(e[k] >= 0.0f && e[k] < 360.0f) << in << " -> " << e;
        ASSERT_EQ(Quaternion::Euler(e), q) << in << " -> " << e;
    }
}

TEST(QuaternionTest, LookRotationAimsForwardAndKeepsUp) {
    // The directions are deliberately not all of unit length, and some lie on or very near an
    // axis, where a cross product with up becomes tiny or zero.
    const Vector3 dirs[] = {Vector3::forward(), Vector3::back(), Vector3::right(), Vector3::left(), Vector3::up(),
                            Vector3::down(),    {1, 2, 3},       {-1, -0.5f, 0.2f}, {0, 1e-4f, -1}, {5, 0, 0.001f}};
    // The zero up gives no hint at all, yet the result must still be a unit rotation that aims
    // forward along dir.
    const Vector3 ups[] = {Vector3::up(), Vector3::forward(), {0.3f, 1, 0}, Vector3::zero()};
    for (Vector3 up : ups) {
        for (Vector3 dir : dirs) {
            Quaternion q = Quaternion::LookRotation(dir, up);
            ASSERT_TRUE(UnitQuaternion(q)) << dir << " up " << up;
            EXPECT_TRUE(Near(q * Vector3::forward(), dir.normalized(), 2e-5f)) << dir << " up " << up;
            // Unless forward is parallel to up, the rotated up leans towards up and right is level.
            if (Vector3::Cross(up, dir).magnitude() > 1e-3f * dir.magnitude()) {
                // For a unit up, the threshold is a sine of 0.001 between the two vectors. With up
                // = forward, the direction {0, 1e-4, -1} gives about 0.0001 and counts as
                // parallel, so its roll is left unchecked. A zero up gives a zero cross product
                // and skips these checks too.
                EXPECT_GT(Vector3::Dot(q * Vector3::up(), up), 0.0f) << dir << " up " << up;
                EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), up), 0.0f, 1e-5f) << dir << " up " << up;
            }
        }
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(-90, 0, 0));
    EXPECT_EQ(Quaternion::LookRotation({1, 0, 1}), Quaternion::Euler(0, 45, 0));
    // Here up itself has to turn to the right. A roll of +90 takes up to left, so the roll needed
    // is -90.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward(), Vector3::right()), Quaternion::Euler(0, 0, -90));
}

TEST(QuaternionTest, LookRotationOfZeroIsIdentityNotNaN) {
    const Vector3 ups[] = {Vector3::up(), Vector3::zero(), Vector3::forward()};
    for (Vector3 up : ups) {
        // The second vector is not exactly zero, but its squared length, 1e-40, is below the
        // smallest normal float. It has to be treated as having no direction rather than be
        // normalized.
        for (Vector3 zero : {Vector3::zero(), Vector3{1e-20f, 0, 0}}) {
            Quaternion q = Quaternion::LookRotation(zero, up);
            EXPECT_TRUE(Finite(q));
            // The components are compared one by one and exactly, since quaternion equality would
            // also accept the negated identity.
            EXPECT_EQ(q.x, 0.0f);
            EXPECT_EQ(q.y, 0.0f);
            EXPECT_EQ(q.z, 0.0f);
            EXPECT_EQ(q.w, 1.0f);
        }
    }
}

TEST(QuaternionTest, AngleAxisAndFromToRotation) {
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right()));
    // The axis need not have unit length: {0, 7, 0} turns just as up does.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 7, 0}) * Vector3::forward(), Vector3::right()));
    // A zero axis has no direction to turn about, so the angle is ignored and the result is the
    // identity.
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(Finite(Quaternion::AngleAxis(90, Vector3::zero())));

    float angle = 0;
    Vector3 axis;
    // Both results come back through the arguments, and the axis comes back at unit length, about
    // {0.707, 0.707, 0}, not as the {1, 1, 0} passed in.
    Quaternion::AngleAxis(30, {1, 1, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 30, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3{1, 1, 0}.normalized()));

    struct Case {
        Vector3 from, to;
    };
    // Besides ordinary pairs there are equal directions, where nothing turns, and exactly opposite
    // ones, where the cross product is zero and does not supply an axis, so one must be chosen.
    // {1, 2, 3} to {-2, -4, -6} is such a pair away from the main axes.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()}, {Vector3::up(), {1, 2, 3}},     {{1, 2, 3}, {1, 2, 3}},
        {Vector3::forward(), Vector3::back()},  {Vector3::up(), Vector3::down()}, {{1, 2, 3}, {-2, -4, -6}},
        {{3, 0, 0}, {0, 0, -0.5f}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ASSERT_TRUE(UnitQuaternion(q)) << c.from << " -> " << c.to;
        // Only directions count. A rotation keeps length, so {3, 0, 0} could not land on {0, 0,
        // -0.5} itself, and both sides are normalized first.
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
    // Turning around a level direction spins about up.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()), Quaternion::Euler(0, 180, 0));
}

TEST(QuaternionTest, InverseCompositionAndEquality) {
    Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 50, 60);
    Vector3 v{1, -2, 3};
    EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::identity());
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v));
    // In a product the right factor acts first, so a * b turns v by b and then by a.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(Near(Quaternion::identity() * v, v));
    // A default quaternion must already be a usable rotation, not four zeros.
    EXPECT_EQ(Quaternion{}, Quaternion::identity());

    Quaternion negA{-a.x, -a.y, -a.z, -a.w};
    EXPECT_EQ(a, negA);  // same rotation
    EXPECT_NE(a, b);
    // One degree must still count as different, which limits how loose the equality may be: w is
    // about 0.99996 here against 1.
    EXPECT_NE(Quaternion::identity(), Quaternion::Euler(0, 1, 0));

    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, negA), 0, 1e-3f);
    // The cosine of the half angle differs from 1 by only about 1e-7, roughly two float steps. An
    // angle taken from that cosine alone would be too coarse for the tolerance used here.
    EXPECT_NEAR(Quaternion::Angle(a, a * Quaternion::Euler(0, 0, 0.05f)), 0.05f, 1e-3f);
    // The angle is the shorter way round, 20 across zero rather than 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20, 1e-3f);

    // Four zeros cannot be scaled to unit length, so Normalize falls back to the identity.
    Quaternion n = Quaternion::Normalize({0, 0, 0, 0});
    EXPECT_EQ(n, Quaternion::identity());
    EXPECT_TRUE(UnitQuaternion(Quaternion::Normalize({1, 2, 3, 4})));
}

TEST(QuaternionTest, SlerpLerpRotateTowards) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    struct Case {
        float t, wantYaw;
    };
    const Case cases[] = {{0, 0}, {0.5f, 45}, {1, 90}, {2, 90}, {-1, 0}};  // t is clamped
    for (const Case& c : cases) {
        EXPECT_EQ(Quaternion::Slerp(a, b, c.t), Quaternion::Euler(0, c.wantYaw, 0)) << c.t;
        // A plain blend of two unit quaternions is too short: halfway between these two its length
        // is about 0.924. Lerp therefore has to normalize its result.
        EXPECT_TRUE(UnitQuaternion(Quaternion::Lerp(a, b, c.t))) << c.t;
    }
    EXPECT_EQ(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));  // symmetric: nlerp == slerp at 0.5
    // Without the clamp, t = 2 carries on past b to 2 * 90 = 180 degrees.
    EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0));
    // The shorter arc is taken whatever the sign of b.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // negB is the same rotation as b, but its dot product with a is negative. Interpolating
    // without flipping a sign would go the long way round, 270 degrees, and put the midpoint at
    // yaw -135 instead of 45.
    EXPECT_EQ(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    // With equal ends the angle between them is zero, and the usual slerp weights would divide by
    // its sine.
    EXPECT_EQ(Quaternion::Slerp(b, b, 0.3f), b);

    // The last argument is the largest turn allowed, in degrees, so this goes 10 of the 90 degrees
    // towards b.
    Quaternion step = Quaternion::RotateTowards(a, b, 10);
    EXPECT_NEAR(Quaternion::Angle(a, step), 10, 1e-3f);
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 1000), b);  // no overshoot
    EXPECT_EQ(Quaternion::RotateTowards(b, b, 10), b);
}

}  // namespace
