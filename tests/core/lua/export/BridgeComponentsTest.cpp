/*
 * Drives the script-facing components through real frames and object destruction, and checks which
 * callbacks run, in what order, and what errors they leave. A test usually runs a Lua chunk that
 * builds an object and attaches a table or a function, advances some frames, then compares the
 * notes left through Notes.Add with an expected list. The notes outlive a single loop pass, so the
 * loops that compare them clear them first, and they destroy their object before the name "probe"
 * is used again. Where an interpreter may have been shut down, script errors are read only while a
 * Lua state exists.
 */
#include <functional>
#include <string>
#include <vector>

#include "core/lua/LuaAnimationEvent.h"
#include "core/lua/LuaBehaviourEvent.h"
#include "core/lua/MonoBehaviourOnDestroy.h"
#include "engine/scene/GameObject.h"
#include "tests/support/ScriptHostFixture.h"

namespace {

using hosttest::notes;
using Notes = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class BridgeComponentsTest : public hosttest::ScriptHostTest {
protected:
    // A missing object and a missing component both give null, so callers assert on the result
    // before they use it.
    template <class T>
    T* ComponentOf(const char* objectName) {
        engine::GameObject* object = engine::GameObject::Find(objectName);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
};

// Every method notes its name, that it got the table as self, and how many more arguments came.
constexpr const char* kRecordingTable = R"lua(
function recorder(names)
    local t = {}
    for _, name in ipairs(names) do
        t[name] = function(self, ...)
            Notes.Add(name .. (self == t and "" or " (wrong self)") .. (select("#", ...) == 0 and "" or " (extra args)"))
        end
    end
    return t
end
)lua";

TEST_F(BridgeComponentsTest, TheTableHearsEachEventInTheEngineOrder) {
    ASSERT_TRUE(Run(kRecordingTable));
    // The object is inactive while the table is assigned, so that onEnable and start cannot come
    // before there is a table to hear them. SetActive(true) then sets off the sequence.
    ASSERT_TRUE(Run(R"(
        go = GameObject.New("probe")
        go:SetActive(false)
        local c = go:AddComponent("LuaBehaviourEvent")
        c.luaTable = recorder({"onEnable", "start", "update", "lateUpdate", "onDisable", "onDestroy"})
        go:SetActive(true)
    )"));
    Frames(1);
    LuaBehaviourEvent* component = ComponentOf<LuaBehaviourEvent>("probe");
    ASSERT_NE(component, nullptr);
    // No frame runs between this and the checks below, so onDisable and onDestroy have to be
    // delivered inside the Destroy call itself.
    ASSERT_TRUE(Run("Object.Destroy(go)"));

    // The bare names also prove how the methods were called. An update that got a time step as
    // argument would appear here as "update (extra args)" and fail the comparison.
    EXPECT_EQ(notes(), (Notes{"onEnable", "start", "update", "lateUpdate", "onDisable", "onDestroy"}));
    EXPECT_FALSE(component->luaTable().IsAlive());
    EXPECT_TRUE(Errors().empty());
}

// The table text is pasted behind an assignment, so it must be a single Lua expression. A method
// that runs once per frame appears twice in `expected`.
struct LookupCase {
    const char* name;
    const char* table;  // the table handed to the component
    Notes expected;     // after two frames
    bool reported;
};

// Methods are looked up the way a script's own method call looks them up.
TEST_F(BridgeComponentsTest, OnlyFunctionsTheTableHoldsAreCalled) {
    const std::vector<LookupCase> cases = {
        {"no update: nothing called, nothing reported",
         "{lateUpdate = function() Notes.Add('late') end}", {"late", "late"}, false},
        {"a field that is not a function is skipped",
         "{update = 'soon', lateUpdate = function() Notes.Add('late') end}", {"late", "late"}, false},
        {"methods inherited through __index are found",
         "setmetatable({}, {__index = {update = function() Notes.Add('inherited') end}})", {"inherited", "inherited"},
         false},
        {"a failing __index is reported and the frame goes on",
         "setmetatable({}, {__index = function(_, key) if key == 'update' then error('no lookup') end end})", {},
         true},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        notes().clear();
        // The chunk begins by emptying the script-side `errors` table, so a case is not charged
        // with what an earlier one reported.
        ASSERT_TRUE(Run(std::string("errors = {} go = GameObject.New('probe') go:AddComponent('LuaBehaviourEvent').luaTable = ") +
                        c.table));
        Frames(2);
        EXPECT_EQ(notes(), c.expected);
        const std::vector<std::string> errors = Errors();
        if (c.reported) {
            // Two frames with one failed lookup of "update" each make two errors. For other keys
            // the same __index function returns nothing, which counts as a method that is not
            // there, so those lookups add no error.
            ASSERT_EQ(errors.size(), 2u);
            EXPECT_TRUE(Contains(errors[0], "no lookup")) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
        // The old object has to go before the next pass, or its methods would keep adding notes to
        // the next case's list.
        ASSERT_TRUE(Run("Object.Destroy(go)"));
        Frames(1);
    }
}

// `change` runs as a chunk of its own, so it can reach only what the setup chunk left in globals.
struct ChangeCase {
    const char* name;
    const char* change;  // run after the first frame; `t` is the table, `Class` its class
    Notes expected;      // over that frame and two more
};

// Methods are looked up at every event: what the table holds when the event comes is what runs.
TEST_F(BridgeComponentsTest, ATableWhoseMethodsChangeAfterTheFirstFrameIsFollowed) {
    // The lists cover one frame before the change and three after it. With lateUpdate added to the
    // class that is "update", then three times "update", "late": seven notes. Setting t.update to
    // nil uncovers whatever the class holds: nothing in the removal case, so the list stops at one
    // note, and the class's own update in the case that defines one.
    const std::vector<ChangeCase> cases = {
        {"an own method replaced", "function t:update() Notes.Add('new update') end",
         {"update", "new update", "new update", "new update"}},
        {"a method added to the class", "function Class:lateUpdate() Notes.Add('late') end",
         {"update", "update", "late", "update", "late", "update", "late"}},
        {"a method removed", "t.update = nil", {"update"}},
        {"an own method now shadows the class's", "function Class:update() Notes.Add('class') end t.update = nil",
         {"update", "class", "class", "class"}},
        {"another table assigned", "component.luaTable = {update = function() Notes.Add('other') end}",
         {"update", "other", "other", "other"}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        notes().clear();
        // Class, t and component are globals on purpose, since locals would end with this chunk.
        // Building a new Class per case keeps a method added to one class out of the next case.
        ASSERT_TRUE(Run(R"(
            Class = {}
            Class.__index = Class
            t = setmetatable({}, Class)
            function t:update() Notes.Add("update") end
            component = GameObject.New("probe"):AddComponent("LuaBehaviourEvent")
            component.luaTable = t
        )"));
        Frames(1);
        ASSERT_TRUE(Run(c.change));
        Frames(3);
        EXPECT_EQ(notes(), c.expected);
        EXPECT_TRUE(Errors().empty());
        ASSERT_TRUE(Run("Object.Destroy(component.gameObject)"));
        Frames(1);
    }
}

// The per-frame events of many objects leave no garbage behind: nothing made per call (a
// closure for the lookup or for the error handler, a string for a method name) accumulates.
TEST_F(BridgeComponentsTest, FramesOfScriptEventsMakeNoGarbage) {
    // The counter n is already in the table at 0, so the first update overwrites a field instead
    // of adding one. A new key could make the table grow and would look like garbage made by the
    // event call.
    ASSERT_TRUE(Run(R"(
        local Class = {}
        Class.__index = Class
        function Class:update() self.n = self.n + 1 end
        for i = 1, 100 do
            GameObject.New("probe"):AddComponent("LuaBehaviourEvent").luaTable = setmetatable({n = 0}, Class)
        end
    )"));
    // Frames before the measurement let one-time work, such as the first start, allocate what it
    // needs outside the measured span.
    Frames(3);
    lua_State* L = manager->GetLuaState();
    // A full collection gives a clean starting point. The collector is then stopped, because a
    // collection during the frames could free the very garbage this test looks for.
    lua_gc(L, LUA_GCCOLLECT, 0);
    lua_gc(L, LUA_GCSTOP, 0);
    // Lua gives its memory use as whole kilobytes and a remainder in bytes. A count of 20 and a
    // remainder of 100 make 20 * 1024 + 100 = 20580 bytes.
    const int before = lua_gc(L, LUA_GCCOUNT, 0) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
    Frames(10);
    const int after = lua_gc(L, LUA_GCCOUNT, 0) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
    // Restarted before the expectations, so the interpreter does not stay without a collector
    // whatever their outcome.
    lua_gc(L, LUA_GCRESTART, 0);
    // 100 objects over 10 frames make 1000 update calls, so even one small allocation per call
    // would show as many thousands of bytes. The test allows none.
    EXPECT_EQ(after - before, 0);
    EXPECT_TRUE(Errors().empty());
}

struct ReleaseCase {
    const char* name;
    std::function<void()> release;
};

// Covers three ways for a table to be let go while its component lives on. Afterwards both the
// per-frame methods and the ones tied to destruction must stay silent.
TEST_F(BridgeComponentsTest, NoMethodRunsOnceTheTableIsReleased) {
    // An ASSERT that fails inside one of these lambdas leaves the lambda, not the test, so the
    // loop body would go on after it.
    const std::vector<ReleaseCase> cases = {
        {"luaTable cleared by the script", [this] { ASSERT_TRUE(Run("component.luaTable = nil")); }},
        {"interpreter restarted", [this] { manager->StartInit(); }},
        {"interpreter disposed by a soft restart", [this] { manager->Reset(); }},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A soft restart leaves no Lua state. Starting one on demand lets the cases stand in any
        // order.
        if (manager->GetLuaState() == nullptr) manager->StartInit();
        // Defined again for every case, because the globals of an interpreter are lost when it is
        // replaced.
        ASSERT_TRUE(Run(kRecordingTable));
        ASSERT_TRUE(Run(R"(
            component = GameObject.New("probe"):AddComponent("LuaBehaviourEvent")
            component.luaTable = recorder({"update", "onDisable", "onDestroy"})
        )"));
        Frames(1);
        // The first frame ran with a live table and left an "update" note. Clearing here means
        // that whatever is found later was called after the release.
        notes().clear();
        c.release();
        Frames(2);
        // Looked up from C++ because the Lua global `component` is gone once the interpreter has
        // been restarted or disposed. The engine object itself survives that.
        LuaBehaviourEvent* component = ComponentOf<LuaBehaviourEvent>("probe");
        ASSERT_NE(component, nullptr);
        // The two frames above would reveal a stray update. This destroy would reveal a stray
        // onDisable or onDestroy.
        engine::Object::Destroy(component->gameObject());
        Frames(1);
        EXPECT_EQ(notes(), Notes{});
        // After Reset there is no state from which errors could be read.
        if (manager->GetLuaState() != nullptr) {
            EXPECT_TRUE(Errors().empty());
        }
    }
}

// An error ends only the method that raised it. The same table's lateUpdate still runs in that
// frame, and update is tried again in the next one, so two frames give two pairs of notes and two
// errors.
TEST_F(BridgeComponentsTest, AFailingUpdateIsReportedAndTheNextFrameStillRuns) {
    ASSERT_TRUE(Run(R"(
        local t = {}
        function t:update()
            Notes.Add("update")
            error("update failed")
        end
        function t:lateUpdate() Notes.Add("late") end
        GameObject.New("probe"):AddComponent("LuaBehaviourEvent").luaTable = t
    )"));
    Frames(2);
    EXPECT_EQ(notes(), (Notes{"update", "late", "update", "late"}));
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& error : errors) {
        EXPECT_TRUE(Contains(error, VQRReporter::LuaErrorPrefix)) << error;
        EXPECT_TRUE(Contains(error, "update failed")) << error;
    }
}

TEST_F(BridgeComponentsTest, AnimationEventsReachTheCallbackUntilTheComponentIsDestroyed) {
    // The first event is sent while no callback is set and must pass without a note or an error.
    // Reading `callback` gives nil even though a function was just assigned, which is what
    // readBack records.
    ASSERT_TRUE(Run(R"(
        go = GameObject.New("animated")
        local receiver = {tag = "r"}
        function receiver:onEvent(name) Notes.Add(self.tag .. ":" .. name) end
        events = go:AddComponent("LuaAnimationEvent")
        events:AnimationEvent("before any callback")
        events.callback = function(name) Notes.Add(name) end
        events:AnimationEvent("from script")
        readBack = events.callback == nil
    )"));
    LuaAnimationEvent* component = ComponentOf<LuaAnimationEvent>("animated");
    ASSERT_NE(component, nullptr);
    component->AnimationEvent("from clip");
    // StringDelegate ties the function to the table that becomes its self. The event "with self"
    // therefore reaches receiver:onEvent and is noted as "r:with self".
    ASSERT_TRUE(Run(R"(
        local receiver = {tag = "r"}
        function receiver:onEvent(name) Notes.Add(self.tag .. ":" .. name) end
        events.callback = LuaAnimationEvent.StringDelegate(receiver.onEvent, receiver)
    )"));
    component->AnimationEvent("with self");
    ASSERT_TRUE(Run("events.callback = function() error('callback failed') end"));
    component->AnimationEvent("failing");
    ASSERT_TRUE(Run("Object.Destroy(go)"));
    // The callback still set before the destroy is the failing one, so a call that slipped through
    // here would show as a second error rather than as a note. That is why the error count below
    // must be exactly one.
    component->AnimationEvent("after destroy");

    EXPECT_EQ(notes(), (Notes{"from script", "from clip", "r:with self"}));
    EXPECT_EQ(Global<bool>("readBack"), true);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Contains(errors[0], "callback failed")) << errors[0];
}

// `before` brings the host into the state under test. `called` says whether the callback is then
// expected to run once or not at all.
struct DisposeCase {
    const char* name;
    // Runs after onDispose was set and before the object is destroyed.
    std::function<void()> before;
    bool called;
};

// The callback is a C++ one here, so only the component's own check can keep it from running.
TEST_F(BridgeComponentsTest, OnDisposeRunsOnlyWhileTheHostHasALiveInterpreter) {
    const std::vector<DisposeCase> cases = {
        {"interpreter running", [] {}, true},
        {"after a soft restart", [this] { manager->Reset(); }, false},
        {"host destroyed",
         [this] {
             // The frame lets the destruction finish, so that `manager` tests false when the next
             // pass begins.
             engine::Object::Destroy(manager->gameObject());
             Frames(1);
         },
         false},
        {"after quit", [this] { manager->Destroy(); }, false},
    };
    for (const DisposeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores what the previous case took away. A destroyed host needs a new component and an
        // interpreter, while a host that was only reset needs just the interpreter.
        if (!manager) manager = engine::GameObject::Create("LuaManager")->AddComponent<LuaManager>();
        if (manager->GetLuaState() == nullptr) manager->StartInit();
        auto* component = engine::GameObject::Create("disposable")->AddComponent<MonoBehaviourOnDestroy>();
        int calls = 0;
        // The callback refers to a local of this loop pass, so it must not outlive the pass. The
        // check below that onDispose is empty covers this too.
        component->onDispose = [&calls] { ++calls; };
        c.before();
        engine::Object::Destroy(component->gameObject());
        EXPECT_EQ(calls, c.called ? 1 : 0);
        // The callback is dropped in every case, also where it was refused and did not run.
        EXPECT_FALSE(component->onDispose);
        Frames(1);
    }
}

TEST_F(BridgeComponentsTest, ScriptsSetOnDisposeAsAFunctionOrADelegate) {
    // Objects a and b are destroyed inside the chunk, while their interpreter is running. The
    // delegate passes owner as self and nothing more, so its note is the tag followed by an
    // argument count of zero: "owner0".
    ASSERT_TRUE(Run(R"(
        local owner = {tag = "owner"}
        function owner:dispose(...) Notes.Add(self.tag .. select("#", ...)) end
        a = GameObject.New("a"):AddComponent("MonoBehaviourOnDestroy")
        a.onDispose = function() Notes.Add("plain") end
        b = GameObject.New("b"):AddComponent("MonoBehaviourOnDestroy")
        b.onDispose = MonoBehaviourOnDestroy.OnDisposeFunc(owner.dispose, owner)
        stale = GameObject.New("stale"):AddComponent("MonoBehaviourOnDestroy")
        stale.onDispose = function() Notes.Add("stale") end
        Object.Destroy(a.gameObject)
        Object.Destroy(b.gameObject)
    )"));
    // The restart leaves the third object with a callback that belonged to the old interpreter.
    // Destroying that object must neither run the callback nor report an error.
    manager->StartInit();
    engine::Object::Destroy(engine::GameObject::Find("stale"));
    Frames(1);
    EXPECT_EQ(notes(), (Notes{"plain", "owner0"}));
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
