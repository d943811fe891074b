/*
 * These tests cover two things that skills do to physics. SkillPhysics objects share a static
 * count of active ones, and Physics::autoSimulation is on exactly while that count is above zero;
 * a table of steps drives two objects and checks both values after each step. The VQRUtils helpers
 * turn six booleans, or a preset, into the constraint bits of a Rigidbody, which are compared as
 * plain integers.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "battle/relays/SkillPhysics.h"
#include "core/VQRUtils.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::Physics;

class SkillPhysicsSwitch : public testsupport::WorldTest {};

// Each step of a sequence: which skill object changes (0 or 1), what happens to it, and the
// simulation flag and count after it.
struct Step {
    int object;
    enum { Activate, Deactivate, Destroy } action;
    bool simulating;
    int count;
};

TEST_F(SkillPhysicsSwitch, RunsFromTheFirstActiveSkillObjectUntilTheLastGoes) {
    GameObject* objects[2] = {GameObject::Create("s0"), GameObject::Create("s1")};
    // The objects are inactive before they get the component, so adding it counts nothing and the
    // first Activate step takes the count from 0 to 1.
    for (GameObject* o : objects) o->SetActive(false);
    for (GameObject* o : objects) o->AddComponent<SkillPhysics>();
    Physics::autoSimulation = false;
    // Order matters, since each step starts from the state the last one left. Step 5 deactivates
    // object 0 a second time and the count must stay 1. Steps 6 and 8 destroy an object that is
    // still active, which must count as its deactivation. No step touches an object after its
    // destruction.
    const std::vector<Step> steps = {
        {0, Step::Activate, true, 1},   {0, Step::Deactivate, false, 0}, {0, Step::Activate, true, 1},
        {1, Step::Activate, true, 2},   {0, Step::Deactivate, true, 1},  {0, Step::Deactivate, true, 1},
        {1, Step::Destroy, false, 0},   {0, Step::Activate, true, 1},    {0, Step::Destroy, false, 0},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        GameObject* o = objects[s.object];
        if (s.action == Step::Activate) o->SetActive(true);
        if (s.action == Step::Deactivate) o->SetActive(false);
        if (s.action == Step::Destroy) engine::Object::Destroy(o);
        Frames(1);
        EXPECT_EQ(Physics::autoSimulation, s.simulating) << "step " << i;
        EXPECT_EQ(SkillPhysics::active_count, s.count) << "step " << i;
    }
}

struct ConstraintCase {
    const char* name;
    bool flags[6];  // posX, posY, posZ, RotX, RotY, RotZ
    int value;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const ConstraintCase& c, std::ostream* os) { *os << c.name; }


class RigidbodyConstraints : public testsupport::WorldTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(RigidbodyConstraints, EachTrueArgumentAddsItsFlag) {
    auto* body = GameObject::Create("body")->AddComponent<engine::Rigidbody>();
    // The order of flags must match the parameter order of SetRigidbodyConstraints, as the six
    // values are passed by position.
    const bool* f = GetParam().flags;
    VQRUtils::SetRigidbodyConstraints(body, f[0], f[1], f[2], f[3], f[4], f[5]);
    EXPECT_EQ(static_cast<int>(body->constraints), GetParam().value);
}

// The bits run from 2 for posX to 64 for RotZ, doubling each time. PosZRotZ is therefore 8 + 64 =
// 72, and all six add up to 126. The names become part of the test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, RigidbodyConstraints,
                         ::testing::Values(ConstraintCase{"Free", {false, false, false, false, false, false}, 0},
                                           ConstraintCase{"RotYOnly", {false, false, false, false, true, false}, 32},
                                           ConstraintCase{"PosXOnly", {true, false, false, false, false, false}, 2},
                                           ConstraintCase{"PosZRotZ", {false, false, true, false, false, true}, 72},
                                           ConstraintCase{"All", {true, true, true, true, true, true}, 126}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillPhysicsSwitch, MoveAndAttackPresets) {
    auto* body = GameObject::Create("body")->AddComponent<engine::Rigidbody>();
    VQRUtils::SetRigidbodyConstraintsMove(body);
    // 84 = 4 + 16 + 64: posY, RotX and RotZ are frozen, so the body can still move in x and z and
    // turn around y.
    EXPECT_EQ(static_cast<int>(body->constraints), 84);
    VQRUtils::SetRigidbodyConstraintsAtk(body);
    // 116 = 84 + 32: the attack preset freezes RotY as well.
    EXPECT_EQ(static_cast<int>(body->constraints), 116);
    EXPECT_THROW(VQRUtils::SetRigidbodyConstraintsMove(nullptr), std::invalid_argument);
}

}  // namespace
