/*
 * Builds script objects whose update and lateUpdate write to one shared list of notes, runs
 * frames, and compares the whole list with the expected order. The cases try what could differ
 * when several components are called together: an earlier update changes a later object, one
 * object fails in the middle, or behaviours that cannot join the call stand in between. Each case
 * first runs a frame for its new objects, then clears the notes, so only the frames under test are
 * compared.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/lua/LuaBehaviourEvent.h"
#include "core/lua/bind/LuaInterpreter.h"
#include "core/lua/bind/LuaSignature.h"
#include "engine/scene/GameObject.h"
#include "tests/support/ScriptHostFixture.h"

// The per-frame events of consecutive LuaBehaviourEvent components run in one call into the
// interpreter; what each component sees must stay what it saw when each was called on its own.
namespace {

using hosttest::notes;
using Notes = std::vector<std::string>;

// Objects whose update and lateUpdate note their name; `act` runs once inside a's next update.
constexpr const char* kObjects = R"lua(
function make(name)
    local go = GameObject.New(name)
    local component = go:AddComponent("LuaBehaviourEvent")
    local t = {}
    function t:update() Notes.Add(name .. " update") end
    function t:lateUpdate() Notes.Add(name .. " late") end
    component.luaTable = t
    return {go = go, component = component, t = t}
end
function actInUpdateOf(object, act)
    local update = object.t.update
    object.t.update = function(self)
        update(self)
        if act then act() act = nil end
    end
end
)lua";

// The objects a, b and c run in that order, so whatever a's update does to b happens before b's
// turn in the same pass.
struct PassCase {
    const char* name;
    const char* before;  // run before the frame
    const char* act;     // run inside a's update in that frame
    Notes expected;
};

class LuaBehaviourEventBatchTest : public hosttest::ScriptHostTest {};

// The state of b must be read at its turn and not when the pass begins. With b disabled beforehand
// and enabled by a, "b update" still appears in that frame. The replacement table has no
// lateUpdate, so that case expects no late note for b. The new object d gets neither call until
// the next frame.
TEST_F(LuaBehaviourEventBatchTest, AnObjectChangedByAnEarlierUpdateOfThePassIsSeenAtItsTurn) {
    const std::vector<PassCase> cases = {
        {"disabled: skipped", "", "b.component.enabled = false", {"a update", "c update", "a late", "c late"}},
        {"its object deactivated: skipped", "", "b.go:SetActive(false)", {"a update", "c update", "a late", "c late"}},
        {"destroyed: skipped", "", "Object.Destroy(b.go)", {"a update", "c update", "a late", "c late"}},
        {"its table cleared: skipped", "", "b.component.luaTable = nil", {"a update", "c update", "a late", "c late"}},
        {"enabled again: called", "b.component.enabled = false", "b.component.enabled = true",
         {"a update", "b update", "c update", "a late", "b late", "c late"}},
        {"given another table: that table is called", "",
         "b.component.luaTable = {update = function() Notes.Add('other update') end}",
         {"a update", "other update", "c update", "a late", "c late"}},
        {"a new object: waits for the next frame", "", "make('d')", {"a update", "b update", "c update", "a late", "b late", "c late"}},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Run(kObjects));
        ASSERT_TRUE(Run("a = make('a') b = make('b') c = make('c')"));
        Frames(1);
        ASSERT_TRUE(Run(c.before));
        // Wraps a's update after the settling frame, so the act runs in the compared frame. The
        // original update runs first, which is why "a update" leads every expected list.
        ASSERT_TRUE(Run(std::string("actInUpdateOf(a, function() ") + c.act + " end)"));
        notes().clear();
        Frames(1);
        EXPECT_EQ(notes(), c.expected);
        EXPECT_TRUE(Errors().empty());
        // Looks the objects up by name because d exists in one case only and b may already be
        // destroyed. An object left over would add its notes to the next case.
        ASSERT_TRUE(Run("for _, name in ipairs({'a', 'b', 'c', 'd'}) do local go = GameObject.Find(name) if go then Object.Destroy(go) end end"));
        Frames(1);
    }
}

struct FailureCase {
    const char* name;
    const char* breakB;  // makes b fail in its update
    const char* reported;
};

// The error must be caught for b alone, so that c is still called, and it must not turn b off: b's
// lateUpdate runs in the same frame. The second case fails before any function is called, because
// the missing update is looked up through an __index that raises.
TEST_F(LuaBehaviourEventBatchTest, AFailureInTheMiddleIsReportedOnceAndTheOthersStillRun) {
    const std::vector<FailureCase> cases = {
        {"its update raises", "function b.t:update() Notes.Add('b update') error('b failed') end", "b failed"},
        {"looking its update up raises",
         "b.t.update = nil setmetatable(b.t, {__index = function(_, key) if key == 'update' then error('no lookup') end end})",
         "no lookup"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Run(kObjects));
        // Empties the script's error list for each case, so the single error expected below is
        // this case's own.
        ASSERT_TRUE(Run("errors = {} a = make('a') b = make('b') c = make('c')"));
        Frames(1);
        ASSERT_TRUE(Run(c.breakB));
        notes().clear();
        Frames(1);
        // The first case notes "b update" before it raises, while the second never enters an
        // update. The note is therefore expected only if the breaking code contains one, and it is
        // inserted at index 1, right after "a update".
        const bool noted = std::string_view(c.breakB).find("Notes.Add") != std::string_view::npos;
        Notes expected = {"a update", "c update", "a late", "b late", "c late"};
        if (noted) expected.insert(expected.begin() + 1, "b update");
        EXPECT_EQ(notes(), expected);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reported), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(VQRReporter::LuaErrorPrefix), std::string::npos) << errors[0];
        ASSERT_TRUE(Run("Object.Destroy(a.go) Object.Destroy(b.go) Object.Destroy(c.go)"));
        Frames(1);
    }
}

// A behaviour of another kind, called one by one between the script objects.
class NotingBehaviour : public engine::ScriptBehaviour {
public:
    void Update() override { notes().push_back(name() + " update"); }
    void LateUpdate() override { notes().push_back(name() + " late"); }
};

// A table of a second interpreter, whose methods note through a function of that interpreter.
LuaTable TableElsewhere(lua_State* L, const std::string& name) {
    // A Lua function belongs to one interpreter, so this one needs its own way to write notes.
    // Both end in the same list, which makes the order across interpreters visible.
    LuaPushFunction(L, "note", [](std::string text) { notes().push_back(std::move(text)); });
    lua_setglobal(L, "note");
    const std::string code = "return {update = function() note('" + name + " update') end, lateUpdate = function() note('" +
                             name + " late') end}";
    luaL_loadstring(L, code.c_str());
    lua_call(L, 0, 1);
    // The chunk leaves its table on top of the stack. It must be taken before the pop, after which
    // index -1 no longer refers to it.
    LuaTable table = LuaTable::At(L, -1);
    lua_pop(L, 1);
    return table;
}

// Only a and b stand next to each other with the same interpreter. The C++ behaviour p and the
// table of another interpreter, d, split the rest, so calling all script objects together would
// put c and e too early. Creation order must hold in both passes, with every update before the
// first lateUpdate.
TEST_F(LuaBehaviourEventBatchTest, TheOrderIsTheFrameOrderWithOtherBehavioursAndInterpretersBetween) {
    const std::shared_ptr<LuaInterpreter> other = LuaInterpreter::Create();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(Run(kObjects));
    ASSERT_TRUE(Run("make('a') make('b')"));
    engine::GameObject::Create("p")->AddComponent<NotingBehaviour>();
    ASSERT_TRUE(Run("make('c')"));
    engine::GameObject::Create("d")->AddComponent<LuaBehaviourEvent>()->setLuaTable(TableElsewhere(other->state(), "d"));
    ASSERT_TRUE(Run("make('e')"));
    Frames(1);
    notes().clear();
    // Two frames, so that an order which is right once but changes on the next frame is caught as
    // well.
    Frames(2);
    const Notes frame = {"a update", "b update", "p update", "c update", "d update", "e update",
                         "a late",   "b late",   "p late",   "c late",   "d late",   "e late"};
    Notes expected = frame;
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(notes(), expected);
    EXPECT_TRUE(Errors().empty());
    // Also removes d while the other interpreter still exists, since d's component uses a table
    // that lives in it.
    for (const char* name : {"a", "b", "p", "c", "d", "e"}) engine::Object::Destroy(engine::GameObject::Find(name));
    Frames(1);
}

}  // namespace
