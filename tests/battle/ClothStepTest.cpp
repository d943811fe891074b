// The per-frame step of the cloth manager on small hand-built rigs.
#include <string>
#include <vector>

#include "tests/battle/ClothFixture.h"

namespace clothtest {
namespace {

// One bone with its tip hanging 1 below it, the manager on an object of its own.
struct OneBoneRig {
    GameObject* bone;
    ClothParticle* tip;
    ClothParticleManager* manager;

    Vector3 BoneDirection() const { return bone->transform()->rotation() * Vector3{0, -1, 0}; }
};

class ClothStep : public ClothTest {
protected:
    static OneBoneRig Rig(Vector3 at) {
        GameObject* bone = Node("bone", nullptr, at);
        ClothParticle* tip = Tip(bone, {0, -1, 0});
        return {bone, tip, Manage(Node("holder"), {tip})};
    }

    // Puts the tip at `offset` from its bone with no speed, leaving the bone as it was.
    static void Deflect(const OneBoneRig& rig, Vector3 offset) {
        const Vector3 at = rig.bone->transform()->position() + offset;
        rig.tip->setCurrPos(at);
        rig.tip->setPrevPos(at);
    }
};

TEST_F(ClothStep, StartsAtRestAndStaysThere) {
    const OneBoneRig rig = Rig({0, 0, 0});
    Frames(3);
    EXPECT_TRUE(Near(rig.tip->currPos(), {0, -1, 0}));
    EXPECT_TRUE(Near(At(rig.tip), {0, -1, 0}));
    EXPECT_FLOAT_EQ(rig.tip->springLength, 1);
    EXPECT_TRUE(Near(rig.tip->springDirection, {0, -1, 0}));
}

// Positions after one and two steps, worked by hand from the step: force = stiffness push along
// the rest direction + (rest - pos) * 0.1 + (prev - pos) * drag; p = pos + (pos - prev) + force;
// pos = rest + (p - rest) * ratio, put back at length 1 from the bone. Each rig swings from
// (0.6, -0.8, 0) below its bone with no speed.
TEST_F(ClothStep, StepsMatchHandComputedPositions) {
    struct Case {
        const char* name;
        float drag, ratio, stiffness;
        Vector3 first, second;
    };
    const Case cases[] = {
        {"defaults", 1, 1, 0.1f, {0.506201f, -0.862416f, 0}, {0.422910f, -0.906172f, 0}},
        {"drag 0 keeps the speed", 0, 1, 0.1f, {0.506201f, -0.862416f, 0}, {0.328952f, -0.944346f, 0}},
        {"ratio 0 pins to the pose", 1, 0, 0.1f, {0, -1, 0}, {0, -1, 0}},
        {"ratio 0.5", 1, 0.5f, 0.1f, {0.270746f, -0.962651f, 0}, {0.117110f, -0.993119f, 0}},
        {"no stiffness", 1, 1, 0, {0.549991f, -0.835171f, 0}, {0.502502f, -0.864576f, 0}},
        {"no stiffness, drag 0", 0, 1, 0, {0.549991f, -0.835171f, 0}, {0.448479f, -0.893793f, 0}},
        {"ratio above 1 acts as 1", 1, 2, 0.1f, {0.506201f, -0.862416f, 0}, {0.422910f, -0.906172f, 0}},
        {"ratio below 0 acts as 0", 1, -1, 0.1f, {0, -1, 0}, {0, -1, 0}},
    };
    std::vector<OneBoneRig> rigs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        rigs.push_back(Rig({10.0f * static_cast<float>(i), 0, 0}));
        rigs.back().manager->dragForce = cases[i].drag;
        rigs.back().manager->dynamicRatio = cases[i].ratio;
        rigs.back().manager->stiffnessForce = cases[i].stiffness;
    }
    Frames(1);
    for (const OneBoneRig& rig : rigs) Deflect(rig, {0.6f, -0.8f, 0});
    for (const Vector3 Case::*expected : {&Case::first, &Case::second}) {
        Frames(1);
        for (size_t i = 0; i < rigs.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].name) + (expected == &Case::first ? ", first step" : ", second step"));
            const Vector3 origin = rigs[i].bone->transform()->position();
            EXPECT_TRUE(Near(rigs[i].tip->currPos() - origin, cases[i].*expected));
            // The bone points at the particle, which sits at the bone's length.
            EXPECT_TRUE(Near(rigs[i].BoneDirection(), (cases[i].*expected).normalized()));
            EXPECT_TRUE(Near(At(rigs[i].tip), rigs[i].tip->currPos()));
        }
    }
}

TEST_F(ClothStep, DefaultsSettleOnTheRestPoseWhileNoDragSwingsThrough) {
    const OneBoneRig settling = Rig({0, 0, 0});
    const OneBoneRig swinging = Rig({10, 0, 0});
    swinging.manager->dragForce = 0;
    Frames(1);
    Deflect(settling, {0.6f, -0.8f, 0});
    Deflect(swinging, {0.6f, -0.8f, 0});
    float settlingLowest = 1, swingingLowest = 1;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        settlingLowest = std::min(settlingLowest, At(settling.tip).x);
        swingingLowest = std::min(swingingLowest, At(swinging.tip).x - 10);
    }
    EXPECT_GE(settlingLowest, 0) << "the damped tip never passes the rest pose";
    EXPECT_TRUE(Near(At(settling.tip), {0, -1, 0}, 1e-4f));
    EXPECT_LT(swingingLowest, -0.3f) << "the undamped tip swings through to the other side";
}

}  // namespace
}  // namespace clothtest
