// Mini-game scripts receive their physics events through the relays.
#include <string>

#include "battle/lua/PhysicsRelaysExport.h"
#include "battle/lua/VQRUtilsPhysicsExport.h"
#include "battle/relays/ShootGameBox.h"
#include "battle/relays/ShootGameBox2D.h"
#include "core/lua/export/ComponentExport.h"
#include "core/lua/export/GameObjectExport.h"
#include "core/lua/export/TransformExport.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/GameObject.h"
#include "tests/support/LuaTestSupport.h"

namespace {

using engine::GameObject;
using engine::PhysicsContacts;
using Kind = PhysicsContacts::Kind;
using Space = PhysicsContacts::Space;

// Contacts are opened and closed by hand between a ball and a wall, so no physics simulation
// decides when an event arrives. The relay sits on the ball, and the wall is what its callbacks
// receive.
class PhysicsRelaysLua : public luatest::LuaKitTest {
protected:
    PhysicsRelaysLua() {
        ComponentExport::Register(L);
        GameObjectExport::Register(L);
        TransformExport::Register(L);
        PhysicsRelaysExport::ListComponentTypes();
        PhysicsRelaysExport::Register(L);
        ball = GameObject::Create("ball");
        wall = GameObject::Create("wall");
    }
    // Gives "?" when the script left no string, so a log that was never set cannot pass for an
    // empty one.
    std::string Log() { return Global<std::string>("log").value_or("?"); }

    GameObject* ball;
    GameObject* wall;
};

// The stay callback is wrapped in a delegate while the others are plain functions, so both forms
// are accepted. The note helper prints the point only when one is passed.
TEST_F(PhysicsRelaysLua, AScriptReceivesCollisionsTriggersAndSteps) {
    ASSERT_TRUE(Run(R"(
        log = ""
        local function note(what) return function(k, index, x, y, z)
            log = log .. what .. "(" .. (k and k.name or "none") .. "," .. index .. (x and ("," .. x .. "," .. y .. "," .. z) or "") .. ") "
        end end
        local box = GameObject.Find("ball"):AddComponent("ShootGameBox")
        box:addCollisionEnterCallBack(note("enter"))
        box:addCollisionStayCallBack(ShootGameBox.CompleteDelegate(note("stay")))
        box:addCollisionExitCallBack(note("exit"))
        box:addTrigerEnterCallBack(note("trigger"))
        box:addUpdateCallBack(note("step"))
        relay = box
    )"));
    Frames(1);
    PhysicsContacts::Begin(*ball, *wall, Kind::Collision, Space::Physics3D, {{{1.5f, 2, -3}, {}}});
    PhysicsContacts::Begin(*ball, *wall, Kind::Trigger, Space::Physics3D);
    Frames(1);
    // Emptying the log here drops the enter, trigger and step entries heard so far. The collision
    // is still open, so the next frame delivers a stay.
    ASSERT_TRUE(Run("log = '' relay:addUpdateCallBack(nil)"));  // a null callback switches the step off
    Frames(1);
    PhysicsContacts::End(*ball, *wall, Kind::Collision, Space::Physics3D);
    Frames(1);
    // The stay carries the contact point given at Begin, while the exit has no contact and passes
    // zeros. The index is -1 because no tag was set, and no step entry appears after the callback
    // was cleared.
    EXPECT_EQ(Log(), "stay(wall,-1,1.5,2,-3) exit(wall,-1,0,0,0) ");
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(PhysicsRelaysLua, TheFirstStepHasTheEnterWithTheDefaultTag) {
    ASSERT_TRUE(Run(R"(
        log = ""
        local box = GameObject.Find("ball"):AddComponent("ShootGameBox")
        box:addCollisionEnterCallBack(function(k, index, x, y, z) log = log .. k.name .. index .. x .. y .. z end)
        box:addTrigerEnterCallBack(function(k, index) log = log .. "|" .. k.name .. index end)
        relay = box
    )"));
    PhysicsContacts::Begin(*ball, *wall, Kind::Collision, Space::Physics3D);  // no contacts
    Frames(1);
    // Sets the tag to 7 and replaces the trigger callback registered earlier. Had the old one
    // stayed in place as well, the log would hold a second trigger entry.
    ASSERT_TRUE(Run("relay:addTrigerMoreCallBack(7, function(k, index) log = log .. '|' .. k.name .. index end, nil, nil)"));
    PhysicsContacts::Begin(*ball, *wall, Kind::Trigger, Space::Physics3D);
    Frames(1);
    // The first part is not a single number: it is the name, the default tag -1, and then 0, 0 and
    // 0 for a collision without contacts.
    EXPECT_EQ(Log(), "wall-1000|wall7");
    ASSERT_TRUE(Run("tag = relay.modelIndex"));
    EXPECT_EQ(Global<int>("tag"), 7);
}

// The 2D callback gets no third argument, so x prints as nil. The step counter grows only when the
// first argument is nil, so two steps in two frames also show that a step passes no object.
TEST_F(PhysicsRelaysLua, The2DRelayPassesNoPoint) {
    ASSERT_TRUE(Run(R"(
        log = ""
        local box = GameObject.Find("ball"):AddComponent("ShootGameBox2D")
        box:addCollisionMoreCallBack(3, function(k, i, x) log = log .. "in:" .. k.name .. i .. tostring(x) .. " " end,
                                        function(k, i) log = log .. "out:" .. k.name .. i .. " " end, nil)
        box:addUpdateCallBack(function(k, i) if k == nil then steps = (steps or 0) + 1 end end)
    )"));
    PhysicsContacts::Begin(*ball, *wall, Kind::Collision, Space::Physics2D);
    Frames(1);
    PhysicsContacts::End(*ball, *wall, Kind::Collision, Space::Physics2D);
    Frames(1);
    EXPECT_EQ(Log(), "in:wall3nil out:wall3 ");
    EXPECT_EQ(Global<int>("steps"), 2);
}

// The counter lives in the interpreter that Stop ends. In the new one it could only be set if the
// old callback were still entered, and the empty report list shows that it is dropped quietly.
TEST_F(PhysicsRelaysLua, CallbacksKeptAcrossARestartAreDropped) {
    ASSERT_TRUE(Run(R"(
        local box = GameObject.Find("ball"):AddComponent("ShootGameBox")
        box:addUpdateCallBack(function() steps = (steps or 0) + 1 end)
    )"));
    Frames(1);
    EXPECT_EQ(Global<int>("steps"), 1);
    Stop();
    Start();
    Frames(2);  // the old interpreter is gone: its callback is not entered
    EXPECT_TRUE(IsNil("steps"));
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(PhysicsRelaysLua, ConstraintHelpersTakeTheScriptsBody) {
    // The physics helpers are added before Register so that they are part of the VQRUtils table
    // the script sees, and they are removed afterwards because the list of helpers is shared.
    VQRUtilsExport::Add(VQRUtilsPhysicsExport::kName, &VQRUtilsPhysicsExport::Add);
    VQRUtilsExport::Register(L);
    ASSERT_TRUE(Run(R"(
        local body = GameObject.Find("ball"):AddComponent("Rigidbody")
        VQRUtils.SetRigidbodyConstraints(body, false, false, false, false, true, false)
        a = body.constraints
        VQRUtils.SetRigidbodyConstraintsMove(body)
        b = body.constraints
    )"));
    VQRUtilsExport::Remove(VQRUtilsPhysicsExport::kName);
    // The fifth flag alone sets the bit worth 32.
    EXPECT_EQ(Global<int>("a"), 32);
    // 84 is 64 + 16 + 4. The 32 from the first call is missing, so the second helper replaces the
    // constraints instead of adding to them.
    EXPECT_EQ(Global<int>("b"), 84);
}

}  // namespace
