/*
 * Checks small effect components that turn, shift, place, hide or scale objects. Most tests add a
 * component, run a few frames and compare the transform with values worked out by hand. The
 * fade-out and scaling tests call their methods directly, and the result must be there at once,
 * without a frame. Scaling works on a chain of three nested particle systems, which shows whether
 * a change reaches the root, its child and its grandchild.
 */
#include <memory>
#include <ostream>
#include <string>

#include "effects/components/EnableDepthMap.h"
#include "effects/components/ExposureTween.h"
#include "effects/components/ParticleExt.h"
#include "effects/components/ParticleProjectileFadeOut.h"
#include "effects/components/ParticleScaler.h"
#include "effects/components/PositionOffset.h"
#include "effects/components/RandomPosition.h"
#include "effects/components/Rotation.h"
#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Quaternion;
using engine::Vector3;
using SmallEffects = testsupport::WorldTest;

struct SpinCase {
    const char* name;
    Rotation::RotationAxis axis;
    Vector3 degrees;
};

std::ostream& operator<<(std::ostream& os, const SpinCase& c) { return os << c.name; }

class Spinning : public testsupport::WorldTest, public ::testing::WithParamInterface<SpinCase> {};

// A frame of 0.05 s at 10 degrees a second, on an object already turned.
TEST_P(Spinning, TurnsInItsOwnSpaceByFrameTimeTimesSpeed) {
    const SpinCase& p = GetParam();
    GameObject* object = GameObject::Create("spinner");
    // The quarter turn about z makes the order of rotations visible. For the x and y axes, turning
    // in the object's own space and turning in its parent's space give different results.
    const Quaternion start = Quaternion::Euler(0, 0, 90);
    object->transform()->setLocalRotation(start);
    object->AddComponent<Rotation>()->axis = p.axis;
    Frames(1, 0.05f);
    // The frame's turn stands on the right of the product, which applies it in the object's own
    // space. It is 0.05 * 10 = 0.5 degrees about each chosen axis.
    const Quaternion expected = start * Quaternion::Euler(p.degrees);
    EXPECT_LT(Quaternion::Angle(object->transform()->localRotation(), expected), 1e-3f);
    const float turned = Quaternion::Angle(start, object->transform()->localRotation());
    // For the axis that must not turn, this compares with the start directly, without going
    // through the product above.
    if (p.degrees == Vector3::zero()) {
        EXPECT_LT(turned, 1e-3f);
    }
}

// The value 7 is cast in as an axis the component does not handle, and the object must then stay
// still. With All, the three half degrees form one Euler rotation.
INSTANTIATE_TEST_SUITE_P(SmallEffects, Spinning,
                         ::testing::Values(SpinCase{"Y", Rotation::RotationAxis::Y, {0, 0.5f, 0}},
                                           SpinCase{"X", Rotation::RotationAxis::X, {0.5f, 0, 0}},
                                           SpinCase{"Z", Rotation::RotationAxis::Z, {0, 0, 0.5f}},
                                           SpinCase{"All", Rotation::RotationAxis::All, {0.5f, 0.5f, 0.5f}},
                                           SpinCase{"UnknownAxisStill", static_cast<Rotation::RotationAxis>(7), {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallEffects, TheYSpinAtTenTurnsHalfADegreeInAFrameOfFiveHundredthsOfASecond) {
    GameObject* object = GameObject::Create("spinner");
    // The speed is not set, so this also fixes its default of 10 degrees a second.
    auto* spin = object->AddComponent<Rotation>();
    spin->axis = Rotation::RotationAxis::Y;
    Frames(1, 0.05f);
    EXPECT_NEAR(object->transform()->localEulerAngles().y, 0.5f, 1e-3f);
}

TEST_F(SmallEffects, AnOffsetDriftsAnObjectNothingElseMovesEveryFrame) {
    GameObject* object = GameObject::Create("floater");
    object->transform()->setLocalPosition({1, 0, 0});
    auto* offset = object->AddComponent<PositionOffset>();
    // The offset is added to the current position in each frame, whatever the frame time. Three
    // frames add 3 * 0.5 = 1.5 to y and leave x at 1.
    offset->SetOffset(0, 0.5f, 0);
    Frames(3);
    EXPECT_EQ(object->transform()->localPosition(), (Vector3{1, 1.5f, 0}));
}

TEST_F(SmallEffects, ARandomStartPositionLiesOnTheFlatSquareAndRepeatsWithTheSeed) {
    // The seed is set before the first frame, because that is when the component draws its
    // position.
    engine::Random::InitState(11);
    auto* first = GameObject::Create("a")->AddComponent<RandomPosition>();
    first->range = 2;
    Frames(1);
    const Vector3 placed = first->transform()->localPosition();
    // A range of 2 reaches from -2 to 2 on both x and z, with y left at 0.
    EXPECT_LE(std::abs(placed.x), 2);
    EXPECT_LE(std::abs(placed.z), 2);
    EXPECT_FLOAT_EQ(placed.y, 0);
    // Two separate draws are expected. One draw used for both axes would place objects on a
    // diagonal.
    EXPECT_NE(placed.x, placed.z);
    // Returning to the same seed makes the new draw repeat the first one exactly, provided that
    // both use the same number of values in the same order.
    engine::Random::InitState(11);
    first->RestPosition();
    EXPECT_EQ(first->transform()->localPosition(), placed);
}

TEST_F(SmallEffects, FadeOutPartsVanishAndComeBackTogether) {
    auto* fade = GameObject::Create("bolt")->AddComponent<ParticleProjectileFadeOut>();
    GameObject* head = GameObject::Create("head");
    GameObject* glow = GameObject::Create("glow");
    // The empty entry stands in the middle, so the loop has to skip it and still reach the glow
    // behind it.
    fade->HideImmediate = {head, nullptr, glow};
    fade->SetActiveImmediate(false);
    EXPECT_FALSE(head->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    fade->SetActiveImmediate(true);
    EXPECT_TRUE(head->activeSelf() && glow->activeSelf());
}

TEST_F(SmallEffects, TheDepthSwitchAndTheExposurePlaceholder) {
    GameObject* eye = GameObject::Create("eye");
    auto* camera = eye->AddComponent<engine::Camera>();
    eye->AddComponent<EnableDepthMap>();
    // Adding the component is not enough: the camera is switched to depth on the first frame.
    EXPECT_EQ(camera->depthTextureMode, 0);
    Frames(1);
    EXPECT_EQ(camera->depthTextureMode, static_cast<int>(engine::DepthTextureMode::Depth));
    auto* exposure = eye->AddComponent<ExposureTween>();
    // The default before anything is set. Enabling easing further down must leave the new delta
    // alone.
    EXPECT_FLOAT_EQ(exposure->mDelta, 0.13f);
    exposure->SetDelta(0.5f);
    exposure->SetEaseEnabled(true);
    EXPECT_FLOAT_EQ(exposure->mDelta, 0.5f);
}

// Three nested systems with equal settings but offsets along different axes, so a scaled position
// can be traced to its object.
class Scaling : public testsupport::WorldTest {
protected:
    void SetUp() override {
        root = Make("fx", nullptr, {1, 0, 0});
        child = Make("sparks", root->transform(), {0, 2, 0});
        grandchild = Make("embers", child->transform(), {0, 0, 3});
    }
    static ParticleSystem* Make(const char* name, engine::Transform* parent, Vector3 at) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform()->setLocalPosition(at);
        auto* ps = object->AddComponent<ParticleSystem>();
        ps->main.startSize = 1;
        // The speed lies between two constants, so scaling has to reach both ends. The test looks
        // at the upper one.
        ps->main.startSpeed = engine::MinMaxCurve::Between(2, 4);
        ps->main.gravityModifier = 0.5f;
        ps->shape.radius = 1;
        return ps;
    }
    ParticleSystem* root = nullptr;
    ParticleSystem* child = nullptr;
    ParticleSystem* grandchild = nullptr;
};

TEST_F(Scaling, ScalesTheChildrensPositionsButNotTheRoots) {
    // The root keeps its place, since moving it would shift the whole effect. The children's
    // offsets double so that the parts keep their proportions.
    ParticleExt::Scale(*root, 2, true);
    EXPECT_EQ(root->transform()->localPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{0, 4, 0}));
    EXPECT_EQ(grandchild->transform()->localPosition(), (Vector3{0, 0, 6}));
    for (ParticleSystem* ps : {root, child, grandchild}) {
        EXPECT_FLOAT_EQ(ps->main.startSize.constant, 2);
        // The upper speed goes from 4 to 8, gravity from 0.5 to 1 and the radius from 1 to 2.
        EXPECT_FLOAT_EQ(ps->main.startSpeed.constantMax, 8);
        EXPECT_FLOAT_EQ(ps->main.gravityModifier.constant, 1);
        EXPECT_FLOAT_EQ(ps->shape.radius, 2);
        EXPECT_EQ(ps->shape.scale, (Vector3{2, 2, 2}));
    }
    // Halving the child brings its size from 2 back to 1, while the grandchild below it stays at
    // 2.
    ParticleExt::Scale(*child, 0.5f, false);
    EXPECT_FLOAT_EQ(child->main.startSize.constant, 1);
    EXPECT_FLOAT_EQ(grandchild->main.startSize.constant, 2) << "without children only the system itself";
    // With the shape switched off in the options, the radius stays at 2 while the start size still
    // goes from 2 to 4.
    ParticleScalerOptions noShape;
    noShape.shape = false;
    ParticleScaler::Scale(*grandchild, 2, false, &noShape);
    EXPECT_FLOAT_EQ(grandchild->shape.radius, 2);
    EXPECT_FLOAT_EQ(grandchild->main.startSize.constant, 4);
}

TEST_F(Scaling, ByTransformScalesTheObjectsAndTheGravityInLocalMode) {
    // The root begins in another mode, so the change to local is really observed.
    root->main.scalingMode = engine::ParticleSystemScalingMode::Hierarchy;
    ParticleExt::ScaleByTransform(*root, 3, true);
    for (ParticleSystem* ps : {root, child, grandchild}) {
        EXPECT_EQ(ps->main.scalingMode, engine::ParticleSystemScalingMode::Local);
        // Each object gets the factor itself, so the local scale is 3 at every depth. Gravity does
        // not follow the transform and is multiplied directly, 0.5 * 3 = 1.5, while the start size
        // stays untouched.
        EXPECT_EQ(ps->transform()->localScale(), (Vector3{3, 3, 3}));
        EXPECT_FLOAT_EQ(ps->main.gravityModifier.constant, 1.5f);
        EXPECT_FLOAT_EQ(ps->main.startSize.constant, 1);
    }
    // The local offset is kept, because the parent's scale already stretches it.
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{0, 2, 0}));
}

TEST_F(Scaling, CurvesScaleTheirKeysAndTheSwitchesReachTheModules) {
    engine::MinMaxCurve curve;
    // In this mode the multiplier and the keys of both curves are scaled: the last key of the
    // lower curve goes from 2 to 4, the first key of the upper one from 3 to 6.
    curve.mode = engine::MinMaxCurve::Mode::TwoCurves;
    curve.curveMin = engine::AnimationCurve::Linear(0, 1, 1, 2);
    curve.curveMax = engine::AnimationCurve::Linear(0, 3, 1, 4);
    ParticleScaler::ScaleMinMaxCurve(curve, 2);
    EXPECT_FLOAT_EQ(curve.curveMultiplier, 2);
    EXPECT_FLOAT_EQ(curve.curveMin.keys()[1].value, 4);
    EXPECT_FLOAT_EQ(curve.curveMax.keys()[0].value, 6);
    // Both switches write straight to the system's modules, so no frame is needed before reading
    // them.
    ParticleSystemExt::Loop(*root, false);
    ParticleSystemExt::SetParticleCustomData(*root, true);
    EXPECT_FALSE(root->main.loop);
    EXPECT_TRUE(root->customData.enabled);
}

}  // namespace
