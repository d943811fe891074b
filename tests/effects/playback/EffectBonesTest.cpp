/*
 * Checks how an effect finds its bone, how it follows that bone from frame to frame, and how a
 * node travels between two bones. AttachOnBone fills the controller's bone from a model or from
 * the node names; InitState then places the effect there, and later frames update position and
 * rotation as the follow settings allow. The travelling node is moved by the frame update too,
 * with curStartBone telling which end it left last.
 */
#include <ostream>
#include <string>

#include "effects/model/AnimParticleController.h"
#include "engine/math/Quaternion.h"
#include "tests/effects/PlaybackFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// A model "hero" with the nodes "hips/chest", "hips/head" (switched off), "hips/neck/head",
// "gun" and "heroroot".
class EffectBones : public effectfixture::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        hero = GameObject::Create("hero");
        // A scale other than one makes it visible whether the effect takes over the scale of the
        // hero.
        hero->transform()->setLocalScale({2, 2, 2});
        GameObject* hips = GameObject::Create("hips", hero->transform());
        chest = GameObject::Create("chest", hips->transform())->transform();
        // Created before the active "head" and nearer to the root, so a search that did not skip
        // inactive nodes would return this one.
        GameObject* hiddenHead = GameObject::Create("head", hips->transform());
        hiddenHead->SetActive(false);
        head = GameObject::Create("head", GameObject::Create("neck", hips->transform())->transform())->transform();
        gun = GameObject::Create("gun", hero->transform())->transform();
        heroRoot = GameObject::Create("heroroot", hero->transform())->transform();
        fx = MakeEffect();
    }
    ParticleController& c() { return *fx.controller; }

    GameObject* hero = nullptr;
    Transform* chest = nullptr;
    Transform* head = nullptr;
    Transform* gun = nullptr;
    Transform* heroRoot = nullptr;
    Effect fx;
};

TEST_F(EffectBones, WithoutAModelTheFirstActiveNodeOfTheBonesLowerCaseNameIsTaken) {
    struct Case {
        Bone bone;
        Transform* expected;
    };
    // None and Root mean the hero itself. An existing bone without a node and a value outside the
    // enum both give null, and HeroRoot finds "heroroot" because the name is lowered first.
    const Case cases[] = {
        {Bone::head, head},
        {Bone::HeroRoot, heroRoot},
        {Bone::None, hero->transform()},
        {Bone::Root, hero->transform()},
        {Bone::waist, nullptr},
        {static_cast<Bone>(99), nullptr},
    };
    for (const Case& k : cases) {
        // Cleared before each attachment so that a null result cannot be confused with a bone left
        // from the previous case.
        c().bone = nullptr;
        c().attachBone = k.bone;
        c().AttachOnBone(hero->transform());
        EXPECT_EQ(c().bone.get(), k.expected) << static_cast<int>(k.bone);
    }
    c().bone = nullptr;
    c().AttachOnBone(nullptr);
    EXPECT_EQ(c().bone.get(), nullptr);
}

// Covers the three ways to a bone when a model is present: the model's list by Bone value, the
// list by extraBone when attachBone is None, and the node names when the list has no match.
TEST_F(EffectBones, AModelControllerAnswersByBoneAndByExtraName) {
    auto* model = hero->AddComponent<AnimParticleController>();
    model->bones = {nullptr, chest, gun};
    c().attachBone = Bone::chest;
    c().AttachOnBone(hero->transform());
    EXPECT_EQ(c().bone.get(), chest);
    c().bone = nullptr;
    c().attachBone = Bone::None;
    c().extraBone = "gun";
    c().AttachOnBone(hero->transform());
    EXPECT_EQ(c().bone.get(), gun);
    c().bone = nullptr;
    // extraBone still says "gun" at this point, but a set attachBone goes first. Head is absent
    // from the model's list, so the search by name finds the active node under "neck".
    c().attachBone = Bone::head;
    c().followHeroScale = true;
    c().AttachOnBone(hero->transform());
    EXPECT_EQ(c().bone.get(), head) << "a bone the model does not list is looked up by name";
    EXPECT_EQ(fx.root->transform()->localScale(), (Vector3{2, 2, 2}));
}

struct FollowCase {
    const char* name;
    bool followRotation;
    RotationEnum rotation;
    bool followPosition;
};

std::ostream& operator<<(std::ostream& os, const FollowCase& c) { return os << c.name; }

// Separates the placing from the following: the bone has one pose when InitState runs and another
// one a frame later, so a value that was stored can be told from one that is read anew.
class BoneFollowing : public EffectBones, public ::testing::WithParamInterface<FollowCase> {};

// The effect sits under a turned parent; the bone moves and turns after the effect is placed.
TEST_P(BoneFollowing, TakesPoseFromTheBoneTheParentOrTheStoredValues) {
    const FollowCase& p = GetParam();
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    // The local pose is kept, so the effect takes on the 90 degree turn of the holder in world
    // space.
    fx.root->transform()->SetParent(holder->transform(), false);
    chest->setPosition({1, 2, 3});
    chest->setRotation(Quaternion::Euler(30, 0, 0));
    c().bone = chest;
    c().followRotation = p.followRotation;
    c().rotationEnum = p.rotation;
    c().followPosition = p.followPosition;
    // Must be taken before InitState turns the effect. With a rotation setting of None the effect
    // keeps the rotation it has here.
    const Quaternion placedRotation = p.rotation == RotationEnum::FollowBone   ? chest->rotation()
                                      : p.rotation == RotationEnum::FollowRoot ? holder->transform()->rotation()
                                                                               : fx.root->transform()->rotation();
    c().InitState();
    // The placing happens at the bone even when followPosition is off; that flag matters for the
    // later frames.
    EXPECT_EQ(fx.root->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_LT(Quaternion::Angle(fx.root->transform()->rotation(), placedRotation), 0.01f);

    chest->setPosition({5, 0, 0});
    chest->setRotation(Quaternion::Euler(0, 0, 45));
    Frames(1);
    const Vector3 expectedPosition = p.followPosition ? Vector3{5, 0, 0} : Vector3{1, 2, 3};
    // The order of the conditions counts: without followRotation the placed rotation holds
    // whatever the enum says. StoredPose thus stays at 30 degrees about x while the bone turns to
    // 45 about z.
    const Quaternion expectedRotation = !p.followRotation                        ? placedRotation
                                        : p.rotation == RotationEnum::FollowBone ? chest->rotation()
                                        : p.rotation == RotationEnum::FollowRoot ? holder->transform()->rotation()
                                                                                 : placedRotation;
    // Compared with a tolerance because world values pass through the turned parent and pick up
    // rounding errors.
    EXPECT_LT(Vector3::Distance(fx.root->transform()->position(), expectedPosition), 1e-4f);
    EXPECT_LT(Quaternion::Angle(fx.root->transform()->rotation(), expectedRotation), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    EffectPlayback, BoneFollowing,
    ::testing::Values(FollowCase{"StoredPose", false, RotationEnum::FollowBone, false},
                      FollowCase{"BonePositionOnly", false, RotationEnum::None, true},
                      FollowCase{"BoneRotation", true, RotationEnum::FollowBone, true},
                      FollowCase{"ParentRotation", true, RotationEnum::FollowRoot, false},
                      FollowCase{"StoredRotationWhileFollowing", true, RotationEnum::None, true}),
    [](const auto& info) { return std::string(info.param.name); });

class PingPong : public effectfixture::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        fx = MakeEffect();
        start = GameObject::Create("start", fx.root->transform())->transform();
        end = GameObject::Create("end", fx.root->transform())->transform();
        node = GameObject::Create("orb", fx.root->transform())->transform();
        // The controller moves roundParticle between these two bones. Bones and node share the
        // effect root as parent, so their local positions can be compared directly.
        fx.controller->startBone = start;
        fx.controller->endBone = end;
        fx.controller->roundParticle = node;
    }
    Effect fx;
    Transform* start = nullptr;
    Transform* end = nullptr;
    Transform* node = nullptr;
};

// The node covers one unit per second: four frames of 0.125 s bring it to 0.5 and four more
// exactly to 1, which does not yet count as past the end. The ninth frame would reach 1.125, so it
// is set back to 1 and the direction turns. Two frames later it stands at 0.75.
TEST_F(PingPong, RunsAtItsOwnSpeedAndTurnsPastTheEnd) {
    end->setLocalPosition({1, 0, 0});
    fx.controller->UpdateSpeed(0.5f);
    Frames(4, 0.125f);
    EXPECT_FLOAT_EQ(node->position().x, 0.5f) << "the effect speed does not apply";
    Frames(4, 0.125f);
    EXPECT_FLOAT_EQ(node->position().x, 1);
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(node->position().x, 1) << "past the end: put at the end and turned";
    EXPECT_EQ(fx.controller->curStartBone.get(), end);
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(node->position().x, 0.75f);

    // Restores the direction along with the position; otherwise the next run would set out from
    // the start as if it were coming from the end.
    fx.controller->ResetRoundParticlePosition();
    EXPECT_EQ(node->localPosition(), Vector3::zero());
    EXPECT_EQ(fx.controller->curStartBone.get(), start);
}

// Turning depends on x, which does not change here. The node therefore passes the end at y = 1 and
// stands at y = 2 after 2 s.
TEST_F(PingPong, TwoEndsAtTheSameXNeverTurn) {
    end->setLocalPosition({0, 1, 0});
    Frames(16, 0.125f);
    EXPECT_FLOAT_EQ(node->position().y, 2);
    EXPECT_EQ(fx.controller->curStartBone.get(), start);
}

}  // namespace
