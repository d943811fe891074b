/*
 * Checks 4x4 matrices for storage layout, composition, TRS building, inversion, projection and
 * aiming. Most tests work out the expected result by a second route, such as applying scale,
 * rotation and translation by hand, and compare it with the matrix result. A shared table of
 * transforms feeds both the TRS test and the inverse test, so a row added there has to be
 * invertible. Points are compared with a tolerance because float errors grow with the size of the
 * coordinates.
 */
#include "tests/engine/math/MathTestUtil.h"

namespace {

using namespace engine;
using mathtest::Finite;
using mathtest::Near;

// The Euler angles are in degrees, and each case stands for scale first, then rotation, then
// translation.
struct TrsCase {
    Vector3 pos;
    Vector3 euler;
    Vector3 scale;
};
// No scale component may be 0, since the round trip test inverts every row. The negative scale in
// the last row makes the determinant negative, which still has an inverse.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 10}, {30, 45, 60}, {2, 3, 4}},
    {{100, -200, 300}, {-80, 170, 10}, {0.1f, 5, 1}},
    {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}},  // mirrored
};

TEST(Matrix4x4Test, LayoutAccessorsAndIdentity) {
    Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    EXPECT_EQ(m(0, 3), 7);
    EXPECT_EQ(m.m03, 7);
    EXPECT_EQ(m.m13, 8);
    EXPECT_EQ(m[12], 7);  // column-major index row + col * 4
    EXPECT_EQ(m[14], 9);
    EXPECT_EQ(m.GetColumn(3), (Vector4{7, 8, 9, 1}));
    EXPECT_EQ(m.GetRow(0), (Vector4{1, 0, 0, 7}));
    EXPECT_EQ(m.GetPosition(), (Vector3{7, 8, 9}));
    // The call operator takes row, then column, and returns a reference, so this write must show
    // up in m21.
    m(2, 1) = 5;
    EXPECT_EQ(m.m21, 5);
    m.SetColumn(0, {1, 2, 3, 4});
    EXPECT_EQ(m.m30, 4);
    // Undoes the 4 that SetColumn left in m30, giving the matrix an affine bottom row again.
    m.SetRow(3, {0, 0, 0, 1});
    EXPECT_EQ(m.GetRow(3), (Vector4{0, 0, 0, 1}));
    EXPECT_THROW((void)m(4, 0), std::out_of_range);
    EXPECT_THROW((void)m[16], std::out_of_range);

    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(Matrix4x4::zero().isIdentity());
    EXPECT_EQ(Matrix4x4{}, Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::identity() * m, m);
    EXPECT_EQ(m * Matrix4x4::identity(), m);

    Matrix4x4 t = m.transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
    // Rotation and translation don't change volume, so the determinant is just the product of the
    // scales, 2 * 3 * 4 = 24.
    EXPECT_FLOAT_EQ(Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4}).determinant(), 24.0f);
}

TEST(Matrix4x4Test, ProductIsComposition) {
    Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    Matrix4x4 b = Matrix4x4::TRS({-4, 0, 2}, Quaternion::Euler(0, 90, 45), {3, 1, 1});
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {1, -2, 5}};
    for (Vector3 p : points) {
        // In a * b the right-hand matrix acts first, so p goes through b and then a.
        EXPECT_TRUE(Near((a * b).MultiplyPoint3x4(p), a.MultiplyPoint3x4(b.MultiplyPoint3x4(p)), 1e-4f)) << p;
    }
    // Not commutative.
    EXPECT_NE(a * b, b * a);
    // Converting a Vector3 sets w to 0, so the 1 that an affine matrix keeps in w is added by
    // hand.
    Vector4 expected = Vector4(a.MultiplyPoint3x4({1, 2, 3})) + Vector4{0, 0, 0, 1};
    EXPECT_EQ(a * Vector4(1, 2, 3, 1), expected);
}

TEST(Matrix4x4Test, TrsMatchesPartsAndTransforms) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, -2, 3}};
    for (const TrsCase& c : kTrsCases) {
        Quaternion rot = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.pos, rot, c.scale);
        EXPECT_EQ(m, Matrix4x4::Translate(c.pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(c.scale)) << c.euler;
        for (Vector3 p : points) {
            // Repeats the transform without a matrix. MultiplyVector below is held to the same
            // value without c.pos.
            Vector3 want = rot * Vector3::Scale(c.scale, p) + c.pos;
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), want, 1e-4f)) << c.euler << " " << p;
            EXPECT_TRUE(Near(m.MultiplyPoint(p), want, 1e-4f)) << c.euler << " " << p;
            EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vector3::Scale(c.scale, p), 1e-4f)) << c.euler << " " << p;
        }
    }
    // Translation moves points, not vectors.
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.MultiplyPoint({1, 1, 1}), (Vector3{2, 3, 4}));
    EXPECT_EQ(t.MultiplyVector({1, 1, 1}), (Vector3{1, 1, 1}));
    // A positive turn about x takes +z to -y.
    EXPECT_TRUE(Near(Matrix4x4::Rotate(Quaternion::Euler(90, 0, 0)).MultiplyVector(Vector3::forward()), Vector3::down()));
}

TEST(Matrix4x4Test, TrsInverseRoundTrip) {
    const Vector3 points[] = {{0, 0, 0}, {1, -2, 3}, {10, 20, -30}};
    for (const TrsCase& c : kTrsCases) {
        Matrix4x4 m = Matrix4x4::TRS(c.pos, Quaternion::Euler(c.euler), c.scale);
        Matrix4x4 inv = m.inverse();
        ASSERT_TRUE(Finite(inv)) << c.euler;
        Matrix4x4 prod = inv * m;
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(prod(r, k), r == k ? 1.0f : 0.0f, 1e-4f) << c.euler;
        for (Vector3 p : points) {
            // Widens the tolerance with the size of the point and the translation, since rounding
            // errors grow with them. A fixed 1e-4 would be tight for the row at (100, -200, 300).
            float tol = 1e-4f * (1 + p.magnitude() + c.pos.magnitude());
            EXPECT_TRUE(Near(inv.MultiplyPoint(m.MultiplyPoint(p)), p, tol)) << c.euler << " " << p;
        }
        EXPECT_EQ(Matrix4x4::Inverse(inv), m) << c.euler;
    }
    // The inverse of a pure TRS is TRS of the inverse parts, in reverse order.
    Quaternion r = Quaternion::Euler(20, 40, 60);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, r, {2, 2, 2});
    // Inverting a product reverses its order: the translation is undone first, then the rotation,
    // then the scale of 2 by 0.5.
    Matrix4x4 want = Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) * Matrix4x4::Rotate(Quaternion::Inverse(r)) *
                     Matrix4x4::Translate({-1, -2, -3});
    EXPECT_EQ(m.inverse(), want);
}

TEST(Matrix4x4Test, SingularInverseIsZeroNotNaN) {
    Matrix4x4 ones;
    for (int i = 0; i < 16; ++i) ones[i] = 1;
    // Each has a determinant of 0: a flattened axis, identical rows or a scale of zero loses
    // information that no inverse could restore.
    const Matrix4x4 singular[] = {Matrix4x4::zero(), Matrix4x4::Scale({1, 0, 1}), ones,
                                  Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {0, 0, 0})};
    for (const Matrix4x4& m : singular) {
        Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(Finite(inv)) << m;
        for (int i = 0; i < 16; ++i) EXPECT_EQ(inv[i], 0.0f) << m;
    }
}

TEST(Matrix4x4Test, PerspectiveDivideAndOrtho) {
    // Camera space looks down -z; near maps to clip z -1, far to +1.
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    struct Case {
        Vector3 in, want;
    };
    // In the last row w is 10, the depth, and clip z is (101 * 10 - 200) / 99 = 810 / 99. Dividing
    // by w gives 810 / 990.
    const Case cases[] = {
        {{0, 0, -1}, {0, 0, -1}},
        {{0, 0, -100}, {0, 0, 1}},
        {{2, 1, -1}, {1, 1, -1}},        // right/top edge of the near plane (aspect 2)
        {{-10, -5, -10}, {-0.5f, -0.5f, 810.0f / 990.0f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(p.MultiplyPoint(c.in), c.want, 1e-5f)) << c.in;
    // Without the divide, x and y are not scaled by depth.
    EXPECT_FALSE(Near(p.MultiplyPoint3x4({-10, -5, -10}), {-0.5f, -0.5f, 810.0f / 990.0f}, 0.1f));

    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, -0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, -10}), {1, 1, 1}));
    // Orthographic depth is linear, so the midpoint of 0.5 and 10, which is 5.25, maps to 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -5.25f}), {0, 0, 0}));

    // A w of 0 skips the divide rather than producing infinities.
    EXPECT_TRUE(Finite(p.MultiplyPoint({1, 1, 0})));
}

TEST(Matrix4x4Test, LookAtPlacesAndAims) {
    struct Case {
        Vector3 from, to, up;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 5}, Vector3::up()},
        {{1, 2, 3}, {4, -2, 3}, Vector3::up()},
        {{0, 10, 0}, {0, 0, 0}, Vector3::up()},  // straight down, parallel to up
        {{2, 2, 2}, {2, 2, 2}, Vector3::up()},   // no direction: identity rotation
    };
    for (const Case& c : cases) {
        Matrix4x4 m = Matrix4x4::LookAt(c.from, c.to, c.up);
        ASSERT_TRUE(Finite(m));
        EXPECT_EQ(m.GetPosition(), c.from);
        float dist = Vector3::Distance(c.from, c.to);
        // The matrix aims its local +z axis, so a point at the target's distance along z must land
        // on the target. When both positions coincide, the distance is 0 and this checks the
        // origin alone.
        EXPECT_TRUE(Near(m.MultiplyPoint({0, 0, dist}), c.to, 1e-4f)) << c.from << " -> " << c.to;
        EXPECT_EQ(m, Matrix4x4::TRS(c.from, Quaternion::LookRotation(c.to - c.from, c.up), Vector3::one()));
    }
}

}  // namespace
