/*
 * Reports touches between two objects by hand through PhysicsContacts, with no colliders involved,
 * and checks which events their listeners hear and in what order. Begin and End only record a
 * change; the events go out during the next frame, after FixedUpdate. An Ear on each object writes
 * down what it hears, so a test can compare the whole sequence at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptBehaviour.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::PhysicsContacts;
using Kind = PhysicsContacts::Kind;
using Space = PhysicsContacts::Space;

// Writes each event it hears as "event:other".
class Ear : public engine::ScriptBehaviour, public engine::PhysicsEventListener {
    ENGINE_COMPONENT_TYPE(Ear)
public:
    std::vector<std::string> heard;
    void OnCollisionEnter(const engine::Collision& c) override { Note("enter", c.gameObject, c.contactCount()); }
    void OnCollisionStay(const engine::Collision& c) override { Note("stay", c.gameObject, c.contactCount()); }
    void OnCollisionExit(const engine::Collision& c) override { Note("exit", c.gameObject, c.contactCount()); }
    void OnTriggerEnter(GameObject* o) override { Note("trigger-enter", o); }
    void OnTriggerExit(GameObject* o) override { Note("trigger-exit", o); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Note("enter2D", c.gameObject); }
    // Marks each fixed step in the same list, so the place of an event relative to FixedUpdate can
    // be checked.
    void FixedUpdate() override { heard.push_back("fixed"); }

private:
    // A negative count means that the event carries no contacts, and nothing is appended:
    // "enter:b/1" against "trigger-enter:b". A missing other object is written as "none".
    void Note(const char* what, GameObject* other, int contacts = -1) {
        heard.push_back(std::string(what) + ":" + (other ? other->name() : "none") + (contacts >= 0 ? "/" + std::to_string(contacts) : ""));
    }
};

class PhysicsEvents : public testsupport::WorldTest {
protected:
    PhysicsEvents() {
        a = GameObject::Create("a");
        b = GameObject::Create("b");
        earA = a->AddComponent<Ear>();
        earB = b->AddComponent<Ear>();
        // Runs one frame with the new components and then drops what they heard, so each test
        // starts from empty lists.
        Frames(1);
        earA->heard.clear();
        earB->heard.clear();
    }
    GameObject* a;
    GameObject* b;
    Ear* earA;
    Ear* earB;
};

TEST_F(PhysicsEvents, EnterStayExitReachBothSidesAfterFixedUpdate) {
    PhysicsContacts::Begin(*a, *b, Kind::Collision, Space::Physics3D, {{{1, 2, 3}, {0, 1, 0}}});
    Frames(2);
    PhysicsContacts::End(*a, *b, Kind::Collision, Space::Physics3D);
    Frames(2);
    // Frame by frame: enter, then stay while the touch lasts, then exit after End, then nothing
    // but the fixed step. The exit still carries the contact point given to Begin.
    EXPECT_EQ(earA->heard, (std::vector<std::string>{"fixed", "enter:b/1", "fixed", "stay:b/1", "fixed", "exit:b/1", "fixed"}));
    EXPECT_EQ(earB->heard[1], "enter:a/1");
    EXPECT_EQ(PhysicsContacts::count(), 0);
}

TEST_F(PhysicsEvents, TriggersAnd2DEventsAreTheirOwn) {
    // A touch is told apart by its kind and space as well as by its pair, so a trigger and a 2D
    // collision of the same two objects exist side by side.
    PhysicsContacts::Begin(*a, *b, Kind::Trigger, Space::Physics3D);
    PhysicsContacts::Begin(*a, *b, Kind::Collision, Space::Physics2D);
    PhysicsContacts::Begin(*a, *b, Kind::Trigger, Space::Physics3D);  // already touching: no second
    Frames(1);
    EXPECT_EQ(earA->heard, (std::vector<std::string>{"fixed", "trigger-enter:b", "enter2D:b"}));
}

TEST_F(PhysicsEvents, NothingIsReportedWhileTheSimulationIsOff) {
    engine::Physics::autoSimulation = false;
    PhysicsContacts::Begin(*a, *b, Kind::Collision, Space::Physics3D);
    Frames(2);
    // FixedUpdate keeps running while the simulation is off; only the contact events wait.
    EXPECT_EQ(earA->heard, (std::vector<std::string>{"fixed", "fixed"}));
    // The switch is static, so it is put back for later tests too. The waiting touch is then
    // reported as an enter, with no contacts because Begin was given none.
    engine::Physics::autoSimulation = true;
    Frames(1);
    EXPECT_EQ(earA->heard.back(), "enter:b/0");
}

TEST_F(PhysicsEvents, ADestroyedSideEndsTheTouchWithoutEvents) {
    PhysicsContacts::Begin(*a, *b, Kind::Collision, Space::Physics3D);
    Frames(1);
    GameObject::Destroy(b);
    Frames(1);
    // The surviving side hears no exit, and the touch is dropped from the count as well.
    EXPECT_EQ(earA->heard, (std::vector<std::string>{"fixed", "enter:b/0", "fixed"}));
    EXPECT_EQ(PhysicsContacts::count(), 0);
}

}  // namespace
