// Mathf, vectors, Color, Rect and Bounds.
#include <limits>
#include <stdexcept>
#include <vector>

#include "tests/engine/math/MathTestUtil.h"

namespace {

using namespace engine;
using mathtest::Finite;
using mathtest::Near;

// ---- Mathf ----------------------------------------------------------------------------------------

TEST(MathfTest, ScalarTable) {
    // The got values are computed while the table is being built, so a failure is identified by
    // its what text and not by the call.
    struct Case {
        const char* what;
        float got, want;
    };
    // Worked rows: Repeat(-1, 3) adds one period and gives 2, and PingPong(4, 3) has gone 1 past
    // the end, so it returns to 3 - 1 = 2. LerpAngle goes 350 + 20 * 0.5 = 360 and is expected to
    // stay 360, not to wrap to 0.
    const Case cases[] = {
        {"Clamp below", Mathf::Clamp(-1.0f, 0.0f, 2.0f), 0.0f},
        {"Clamp above", Mathf::Clamp(3.0f, 0.0f, 2.0f), 2.0f},
        {"Clamp inside", Mathf::Clamp(1.5f, 0.0f, 2.0f), 1.5f},
        {"Clamp01", Mathf::Clamp01(1.5f), 1.0f},
        {"Lerp clamps t", Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f},
        {"Lerp mid", Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f},
        {"LerpUnclamped", Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f},
        {"InverseLerp", Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f},
        {"InverseLerp clamps", Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f},
        {"InverseLerp a == b", Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f},
        {"MoveTowards step", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards down", Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f},
        {"MoveTowards arrives", Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
        {"Repeat", Mathf::Repeat(7.0f, 3.0f), 1.0f},
        {"Repeat negative", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"PingPong up", Mathf::PingPong(1.0f, 3.0f), 1.0f},
        {"PingPong back", Mathf::PingPong(4.0f, 3.0f), 2.0f},
        {"Sign 0", Mathf::Sign(0.0f), 1.0f},
        {"Sign -0", Mathf::Sign(-0.0f), 1.0f},
        {"Sign negative", Mathf::Sign(-2.0f), -1.0f},
        {"Abs", Mathf::Abs(-2.5f), 2.5f},
        {"Min", Mathf::Min(1.0f, -1.0f), -1.0f},
        {"Max", Mathf::Max(1.0f, -1.0f), 1.0f},
        {"Round 2.5 to even", Mathf::Round(2.5f), 2.0f},
        {"Round 3.5 to even", Mathf::Round(3.5f), 4.0f},
        {"Round -2.5 to even", Mathf::Round(-2.5f), -2.0f},
        {"Round 2.6", Mathf::Round(2.6f), 3.0f},
        {"Round -2.4", Mathf::Round(-2.4f), -2.0f},
        {"DeltaAngle wraps", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle back", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"LerpAngle short way", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"Sqrt", Mathf::Sqrt(9.0f), 3.0f},
        {"Atan2", Mathf::Atan2(1.0f, 0.0f), Mathf::PI / 2},
        {"Deg2Rad", 180.0f * Mathf::Deg2Rad, Mathf::PI},
        {"Rad2Deg", Mathf::PI * Mathf::Rad2Deg, 180.0f},
    };
    // EXPECT_FLOAT_EQ allows 4 units in the last place, which the rows with PI and the degree
    // factors need.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.what;

    struct IntCase {
        const char* what;
        int got, want;
    };
    // Negative input tells rounding from truncation: FloorToInt(-0.5) is -1, while a plain cast
    // would give 0. Ties go to the even number, so 2.5 and 1.5 both give 2.
    const IntCase ints[] = {
        {"Clamp int", Mathf::Clamp(7, 0, 5), 5},        {"FloorToInt -0.5", Mathf::FloorToInt(-0.5f), -1},
        {"CeilToInt -0.5", Mathf::CeilToInt(-0.5f), 0}, {"CeilToInt 1.1", Mathf::CeilToInt(1.1f), 2},
        {"RoundToInt 2.5", Mathf::RoundToInt(2.5f), 2}, {"RoundToInt 1.5", Mathf::RoundToInt(1.5f), 2},
        {"RoundToInt -1.6", Mathf::RoundToInt(-1.6f), -2},
    };
    for (const IntCase& c : ints) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(MathfTest, Approximately) {
    struct Case {
        float a, b;
        bool want;
    };
    // The tolerance grows with the operands: a gap of 5e-4 passes at 1000, yet a gap of 1e-5 fails
    // at 1. Close to zero only a tiny absolute margin is left, which 1e-39 meets and 1e-30 does
    // not.
    const Case cases[] = {
        {1.0f, 1.0f, true},          {1.0f, 1.0000001f, true},  {1.0f, 1.00001f, false},
        {1000.0f, 1000.0005f, true}, {1000.0f, 1000.01f, false}, {0.0f, 1e-39f, true},
        {0.0f, 1e-30f, false},       {-1.0f, 1.0f, false},       {0.0f, -0.0f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.want) << c.a << " ~ " << c.b;
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot) {
    // SmoothDamp updates velocity through its reference parameter, so the same variable has to be
    // carried from step to step.
    float value = 0, velocity = 0;
    // 600 steps of 1/60 s simulate 10 seconds, many times the 0.3 smoothing time, so the value has
    // settled by the end.
    for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_TRUE(Finite(velocity));
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // maxSpeed caps the step.
    velocity = 0;
    // At a speed of at most 1 and a step of 0.1 s, the value may move by 0.1 at most, though the
    // target is 100 away. The extra 1e-5 is for rounding.
    float capped = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.01f, 1.0f, 0.1f);
    EXPECT_LE(capped, 0.1f + 1e-5f);

    // A zero step at the target must not divide by zero.
    velocity = 0;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_TRUE(Finite(velocity));

    // The goal has a negative component and a length of 13, so the axes settle from different
    // distances and directions.
    Vector3 v = Vector3::zero(), vel = Vector3::zero(), goal{3, -4, 12};
    for (int i = 0; i < 600; ++i) v = Vector3::SmoothDamp(v, goal, vel, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_TRUE(Near(v, goal, 1e-3f));
}

// ---- Vectors --------------------------------------------------------------------------------------

TEST(VectorTest, NormalizeZeroAndTinyGiveZeroNeverNaN) {
    // All of these have a length below 1e-5 but above zero, apart from the first. The squares of
    // 1e-30 underflow to 0 in float, so a plain division by the length would divide by zero.
    const Vector3 cases[] = {Vector3::zero(), Vector3{1e-6f, 0, 0}, Vector3{0, -3e-6f, 1e-6f}, Vector3{1e-30f, 1e-30f, 0}};
    for (Vector3 v : cases) {
        EXPECT_EQ(v.normalized(), Vector3::zero()) << v;
        EXPECT_TRUE(Finite(v.normalized())) << v;
        Vector3 w = v;
        w.Normalize();
        // Compares the components exactly because Vector3's == is approximate: an input such as
        // {1e-6, 0, 0} left unchanged would still count as equal to zero.
        EXPECT_TRUE(Finite(w) && w.x == 0 && w.y == 0 && w.z == 0) << v;
    }
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    EXPECT_EQ(Vector4::zero().normalized(), Vector4::zero());
    // The length is 5, so the result is 3/5 and 4/5.
    EXPECT_EQ((Vector3{3, 0, 4}).normalized(), (Vector3{0.6f, 0, 0.8f}));
    EXPECT_EQ((Vector2{0, -5}).normalized(), Vector2::down());
    EXPECT_FLOAT_EQ((Vector4{1, 1, 1, 1}).normalized().magnitude(), 1.0f);
}

TEST(VectorTest, EqualityIsApproximate) {
    struct Case {
        Vector3 a, b;
        bool equal;
    };
    // The last two rows show that the length of the difference decides, not each component: every
    // component is below 1e-5 in both, but 8e-6 * sqrt(2) is over the limit.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, true},
        {{1, 2, 3}, {1, 2, 3.000005f}, true},
        {{1, 2, 3}, {1, 2, 3.00002f}, false},
        {{0, 0, 0}, {7e-6f, 7e-6f, 0}, true},  // |d| ~ 9.9e-6
        {{0, 0, 0}, {8e-6f, 8e-6f, 0}, false},  // |d| ~ 1.13e-5
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a << " == " << c.b;
        // Tests != on its own so that the two operators stay exact opposites around the threshold.
        EXPECT_EQ(c.a != c.b, !c.equal) << c.a << " != " << c.b;
    }
}

TEST(VectorTest, ArithmeticIndexingAndFactories) {
    Vector3 a{1, 2, 3}, b{4, 5, 6};
    EXPECT_EQ(a + b, (Vector3{5, 7, 9}));
    EXPECT_EQ(b - a, (Vector3{3, 3, 3}));
    EXPECT_EQ(-a, (Vector3{-1, -2, -3}));
    EXPECT_EQ(a * 2.0f, (Vector3{2, 4, 6}));
    EXPECT_EQ(2.0f * a, (Vector3{2, 4, 6}));
    EXPECT_EQ(b / 2.0f, (Vector3{2, 2.5f, 3}));
    // The compound operators run in sequence: (5, 7, 9), then (4, 5, 6), then (8, 10, 12), then
    // (2, 2.5, 3).
    Vector3 c = a;
    c += b;
    c -= a;
    c *= 2;
    c /= 4;
    EXPECT_EQ(c, (Vector3{2, 2.5f, 3}));
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 2);
    EXPECT_EQ(a[2], 3);
    // The non-const index must return a reference to the named field, so a write through c[1]
    // shows up in c.y.
    c[1] = 9;
    EXPECT_EQ(c.y, 9);
    // Valid indices run from 0 to the dimension minus one, and both one past the end and -1 must
    // throw. The void cast marks the result as deliberately unused.
    EXPECT_THROW((void)a[3], std::out_of_range);
    EXPECT_THROW((void)(Vector2{})[-1], std::out_of_range);
    EXPECT_EQ((Vector4{1, 2, 3, 4})[3], 4);

    EXPECT_EQ(Vector3{}, Vector3::zero());
    // Leaving out the third component gives z = 0.
    EXPECT_EQ((Vector3{1, 2}), (Vector3{1, 2, 0}));
    // Paired by position with want below, so both arrays have to keep the same order.
    const Vector3 dirs[] = {Vector3::up(), Vector3::down(), Vector3::left(), Vector3::right(), Vector3::forward(), Vector3::back()};
    const Vector3 want[] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dirs[i], want[i]);
    EXPECT_EQ(Vector3::one(), (Vector3{1, 1, 1}));
    EXPECT_EQ(Vector2::up(), (Vector2{0, 1}));
    EXPECT_EQ(Vector2::right(), (Vector2{1, 0}));
    // Evaluated at compile time, so the build breaks if either factory stops being constexpr.
    static_assert(Vector3::up().y == 1 && Vector3::forward().z == 1, "factories are constexpr");
}

TEST(VectorTest, Conversions) {
    // Copy initialization compiles only while the converting constructors and operators stay
    // implicit. Widening fills the new components with 0, including w, and narrowing drops the
    // extra ones.
    Vector3 fromV2 = Vector2{1, 2};
    EXPECT_EQ(fromV2, (Vector3{1, 2, 0}));
    Vector2 fromV3 = Vector3{1, 2, 3};
    EXPECT_EQ(fromV3, (Vector2{1, 2}));
    Vector4 fromV3b = Vector3{1, 2, 3};
    EXPECT_EQ(fromV3b, (Vector4{1, 2, 3, 0}));
    // Dropping w doesn't divide by it: w is 4 here and x, y, z come through unchanged.
    Vector3 fromV4 = Vector4{1, 2, 3, 4};
    EXPECT_EQ(fromV4, (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector3(Vector2{5, 6}), (Vector3{5, 6, 0}));
}

TEST(VectorTest, MagnitudeDotCrossDistance) {
    // The inputs give whole results: 4 + 9 + 36 = 49, whose root is 7. The Distance row below has
    // the same difference, (2, 3, 6).
    EXPECT_FLOAT_EQ((Vector3{2, 3, 6}).magnitude(), 7.0f);
    EXPECT_FLOAT_EQ((Vector3{2, 3, 6}).sqrMagnitude(), 49.0f);
    EXPECT_FLOAT_EQ((Vector2{3, 4}).magnitude(), 5.0f);
    // 1 * 4 + 2 * -5 + 3 * 6 = 12.
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {3, 4, 7}), 7.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
    // Left-handed reading of the cross product.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // Together with the neighbouring checks this covers the cyclic order right, up, forward.
    // Swapping the operands would flip the sign of each result.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    // Parallel vectors span no area, so their cross product is zero.
    EXPECT_EQ(Vector3::Cross({1, 2, 3}, {1, 2, 3}), Vector3::zero());
}

TEST(VectorTest, AngleTable) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // A zero vector has no direction, and the expected angle is then 0, not NaN. In the 0.01
    // degree row the cosine rounds to exactly 1 in float, so an acos computed wholly in float
    // would return 0 and miss the 1e-3 tolerance.
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), 90},
        {Vector3::right(), Vector3::left(), 180},
        {Vector3::right(), Vector3::right() * 5, 0},
        {{1, 1, 0}, Vector3::right(), 45},
        {Vector3::zero(), Vector3::up(), 0},
        {Vector3::up(), Vector3::zero(), 0},
        {{1e-16f, 0, 0}, Vector3::up(), 0},  // below the 1e-15 product threshold
        {Vector3::forward(), {0, std::sin(0.01f * Mathf::Deg2Rad), std::cos(0.01f * Mathf::Deg2Rad)}, 0.01f},
    };
    for (const Case& c : cases) {
        float got = Vector3::Angle(c.from, c.to);
        EXPECT_TRUE(Finite(got)) << c.from << " " << c.to;
        EXPECT_NEAR(got, c.degrees, 1e-3f) << c.from << " " << c.to;
    }
    // The sign comes from the axis: forward x right points along up, which makes the turn
    // positive, and turning to the left makes it negative.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0);
    // In 2D there is no axis argument, and the turn from +x to +y counts as positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90, 1e-4f);
}

TEST(VectorTest, ProjectReflectClampMove) {
    // The target needn't be a unit vector: dot 8 over squared length 4 gives a factor of 2, and 2
    // * (0, 2, 0) = (0, 4, 0).
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), (Vector3{0, 4, 0}));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 3, 0}), (Vector3{3, 0, 5}));
    // With no usable normal nothing is removed, so the input comes back whole, while Project onto
    // a zero vector gives zero.
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::zero()), (Vector3{3, 4, 5}));
    // v - 2 * dot(v, n) * n with a dot of -1 adds 2 to y, turning -1 into 1.
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), (Vector3{1, 1, 0}));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up()), (Vector2{1, 1}));

    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 10}, 2), (Vector3{0, 0, 2}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), (Vector3{0, 1, 0}));
    // The length is 10 and the limit 5, so both components are halved and the direction is kept.
    EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5), (Vector2{3, 4}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vector3{3, 0, 0}));
    // Only 1 is left and the step is 3, so the result must land on the target instead of passing
    // it.
    EXPECT_EQ(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3), (Vector3{10, 0, 0}));
    // The distance is 0 here, so scaling the step by it would divide by zero.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 3), (Vector3{1, 1, 1}));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), (Vector2{0, 4}));

    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f), (Vector3{5, 10, 15}));
    // Lerp limits t to 1 and stops at the end point, while LerpUnclamped below follows the line
    // backwards for t = -1.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2.0f), (Vector3{10, 20, 30}));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, -1.0f), (Vector3{-10, -20, -30}));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), (Vector3{2, 6, 12}));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 4, 6}), (Vector3{1, 4, 3}));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 4, 6}), (Vector3{2, 5, 6}));
    EXPECT_EQ(Vector4::Scale({1, 2, 3, 4}, {2, 2, 2, 2}), (Vector4{2, 4, 6, 8}));
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
}

// ---- Color ----------------------------------------------------------------------------------------

TEST(ColorTest, Color32RoundsAndClamps) {
    struct Case {
        float in;
        int want;
    };
    // Values are held to the 0..1 range and scaled by 255, and a NaN becomes 0. The rows at 254.6
    // and 254.4 sit on either side of a rounding boundary.
    const Case cases[] = {
        {0.0f, 0},          {1.0f, 255},            {0.5f, 128},  // 127.5 -> 128
        {0.25f, 64},        {0.2f, 51},             {-0.5f, 0},   // 63.75 -> 64
        {2.0f, 255},        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1.0f / 255.0f, 1}, {254.6f / 255.0f, 255}, {254.4f / 255.0f, 254},
    };
    for (const Case& c : cases) {
        // The conversion from Color is implicit. Red and alpha are read back to show that alpha
        // gets the same rounding as a color channel.
        Color32 got = Color{c.in, c.in, c.in, c.in};
        EXPECT_EQ(int(got.r), c.want) << c.in;
        EXPECT_EQ(int(got.a), c.want) << c.in;
    }
    // Exact halves go to the even byte, like the engine's Round: 2.5 / 255 * 255 -> 2, 3.5 / 255 * 255 -> 4.
    for (float half : {2.5f, 3.5f, 100.5f}) {
        float channel = half / 255.0f;
        if (channel * 255.0f != half) continue;  // only where the float product is exactly the half
        Color32 got = Color{channel, 0, 0, 1};
        // Expects the tie rule of Mathf::Round, so 100.5 would become 100.
        EXPECT_EQ(int(got.r), int(Mathf::Round(half))) << half;
    }

    // Gives each channel its own value, so a conversion that swaps channels would fail here.
    Color32 mixed = Color{1.0f, 0.0f, 0.5f, 0.25f};
    EXPECT_EQ(mixed, (Color32{255, 0, 128, 64}));

    // Every byte survives Color32 -> Color -> Color32.
    for (int i = 0; i < 256; ++i) {
        auto b = static_cast<std::uint8_t>(i);
        Color c = Color32{b, b, b, b};
        EXPECT_FLOAT_EQ(c.r, static_cast<float>(i) / 255.0f);
        Color32 back = c;
        // ASSERT stops at the first byte that doesn't survive, instead of reporting up to 256
        // failures.
        ASSERT_EQ(back, (Color32{b, b, b, b})) << i;
    }
}

TEST(ColorTest, OperatorsAndFactories) {
    // Arithmetic covers alpha too and doesn't clamp: 1 + 1 gives an alpha of 2, and white minus
    // red below leaves an alpha of 0.
    EXPECT_EQ(Color::red() + Color::green(), (Color{1, 1, 0, 2}));
    EXPECT_EQ(Color::white() - Color::red(), (Color{0, 1, 1, 0}));
    EXPECT_EQ(Color::white() * Color::blue(), Color::blue());
    EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(0.5f * Color::white(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color::gray());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::black().a, 1.0f);
    // With three components given, alpha defaults to 1.
    EXPECT_EQ((Color{1, 0, 0}), Color::red());
    EXPECT_NE(Color::red(), Color::green());
    EXPECT_EQ(Color::yellow().r, 1.0f);
    // Only a lower bound, so the green of yellow may be a little under 1.
    EXPECT_GT(Color::yellow().g, 0.9f);
}

// ---- Rect -----------------------------------------------------------------------------------------

TEST(RectTest, ContainsIsHalfOpenAtMax) {
    const Rect r{10, 20, 30, 40};  // x in [10, 40), y in [20, 60)
    struct Case {
        Vector2 p;
        bool inside;
    };
    // Because the max edges are excluded, a point on the border between two adjoining rects
    // belongs to just one of them.
    const Case cases[] = {
        {{10, 20}, true},        // min corner
        {{39.999f, 59.999f}, true},
        {{40, 30}, false},       // x == xMax
        {{20, 60}, false},       // y == yMax
        {{40, 60}, false},       // max corner
        {{9.999f, 30}, false},
        {{20, 19.999f}, false},
        {{25, 40}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
}

TEST(RectTest, GettersOverlapsAndMinMax) {
    // The last two arguments are width and height, so xMax is 10 + 30 = 40 and the center is (10 +
    // 15, 20 + 20).
    const Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.xMin(), 10);
    EXPECT_EQ(r.yMin(), 20);
    EXPECT_EQ(r.xMax(), 40);
    EXPECT_EQ(r.yMax(), 60);
    EXPECT_EQ(r.center(), (Vector2{25, 40}));
    EXPECT_EQ(r.size(), (Vector2{30, 40}));
    EXPECT_EQ(r.position(), (Vector2{10, 20}));
    EXPECT_EQ(r.min(), (Vector2{10, 20}));
    EXPECT_EQ(r.max(), (Vector2{40, 60}));
    // MinMaxRect takes two corners while the constructor takes a position and a size, so (40, 60)
    // here describes the same rect as (30, 40) there.
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    EXPECT_EQ(Rect(Vector2{10, 20}, Vector2{30, 40}), r);
    EXPECT_NE(r, (Rect{10, 20, 30, 41}));

    struct Case {
        Rect other;
        bool overlaps;
    };
    // A shared edge or corner isn't an overlap: the rects must have some area in common. The {39,
    // 59} row overlaps by just 1 x 1.
    const Case cases[] = {
        {{0, 0, 100, 100}, true},   // contains r
        {{20, 30, 1, 1}, true},     // inside r
        {{39, 59, 10, 10}, true},   // corner overlap
        {{40, 20, 10, 10}, false},  // touches the right edge
        {{0, 0, 10, 20}, false},    // touches the min corner
        {{50, 70, 5, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other;
        // Swaps the operands because overlap has to be symmetric.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other;
    }
}

// ---- Bounds ---------------------------------------------------------------------------------------

TEST(BoundsTest, ConstructionAndEncapsulate) {
    // The constructor takes the full size but the stored field is half of it, so extents is (1, 2,
    // 3) for a size of (2, 4, 6).
    Bounds b{{1, 2, 3}, {2, 4, 6}};  // center, size
    EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
    EXPECT_EQ(b.size(), (Vector3{2, 4, 6}));
    EXPECT_EQ(b.min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(b.max(), (Vector3{2, 4, 6}));

    struct Step {
        Vector3 point, wantMin, wantMax;
    };
    // The steps build on each other: each row expects the box left by the rows before it, so their
    // order can't change.
    const Step steps[] = {
        {{1, 1, 1}, {0, 0, 0}, {2, 4, 6}},      // inside: unchanged
        {{5, 1, 1}, {0, 0, 0}, {5, 4, 6}},      // grows +x only
        {{-1, -2, 7}, {-1, -2, 0}, {5, 4, 7}},  // grows three faces
    };
    for (const Step& s : steps) {
        b.Encapsulate(s.point);
        EXPECT_EQ(b.min(), s.wantMin) << s.point;
        EXPECT_EQ(b.max(), s.wantMax) << s.point;
        EXPECT_TRUE(b.Contains(s.point)) << s.point;
    }

    Bounds other;
    // Lies beyond the current max (5, 4, 7) on every axis, so merging raises the max to the other
    // box's max and leaves the min alone.
    other.SetMinMax({10, 10, 10}, {12, 11, 13});
    b.Encapsulate(other);
    EXPECT_EQ(b.min(), (Vector3{-1, -2, 0}));
    EXPECT_EQ(b.max(), (Vector3{12, 11, 13}));

    Bounds grow{{0, 0, 0}, {2, 2, 2}};
    // The amount is added to the full size, not to each side: 2 + 2 = 4, so every face moves out
    // by 1.
    grow.Expand(2);
    EXPECT_EQ(grow.size(), (Vector3{4, 4, 4}));
    EXPECT_EQ(grow.center, Vector3::zero());
}

TEST(BoundsTest, ContainsAndIntersectsAreInclusive) {
    const Bounds b{{0, 0, 0}, {2, 2, 2}};  // [-1, 1]^3
    struct Case {
        Vector3 p;
        bool inside;
    };
    // Unlike Rect, the max faces belong to the box, so the corner (1, 1, 1) is inside and only
    // 1.001 is out.
    const Case cases[] = {
        {{0, 0, 0}, true},  {{1, 1, 1}, true},        {{-1, -1, -1}, true}, {{1, 0, 0}, true},
        {{1.001f, 0, 0}, false}, {{0, -1.001f, 0}, false}, {{0, 0, 2}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(b.Contains(c.p), c.inside) << c.p;

    // This box covers x from 1 to 3, so contact alone counts, and moving its center to 2.01 below
    // opens a gap of 0.01.
    EXPECT_TRUE(b.Intersects(Bounds{{2, 0, 0}, {2, 2, 2}}));       // shares the x = 1 face
    EXPECT_TRUE(b.Intersects(Bounds{{0.5f, 0.5f, 0.5f}, {1, 1, 1}}));
    EXPECT_FALSE(b.Intersects(Bounds{{2.01f, 0, 0}, {2, 2, 2}}));
    EXPECT_FALSE(b.Intersects(Bounds{{0, 0, 5}, {2, 2, 2}}));
    // Each coordinate is limited to the box on its own: x goes from 5 to 1, and the others are
    // already inside.
    EXPECT_EQ(b.ClosestPoint({5, 0, 0}), (Vector3{1, 0, 0}));
}

}  // namespace
