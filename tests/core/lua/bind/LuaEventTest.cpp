/*
 * Checks the event object that scripts create with event(name), fill through Add and Remove, and
 * dispatch by calling it. The tests drive it from script text and read the outcome back through
 * globals: listeners append to the string `log`, which is compared as a whole, so order, repeats
 * and omissions show in one comparison. Errors raised in listeners are expected in the recorder,
 * not as a failed script.
 */
#include <string>
#include <vector>

#include "tests/support/LuaTestSupport.h"

namespace {

using luatest::Contains;
using luatest::LuaKitTest;

class LuaEventTest : public LuaKitTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Run(R"(
            log = ""
            function note(text) log = log .. text .. " " end
            e = event("e")
        )"));
    }
    // A `log` that cannot be read gives "?", so it cannot pass for a log that is merely empty.
    std::string Log() { return Global<std::string>("log").value_or("?"); }
};

TEST_F(LuaEventTest, ListenersRunInOrderWithTheEventsArguments) {
    ASSERT_TRUE(Run(R"(
        local obj = {tag = "o"}
        function obj:on(a, b) note(self.tag .. a .. b) end
        e:Add(function(a, b) note("f" .. a .. b) end)
        e:Add(obj.on, obj)
        e(1, 2)
        count = e:Count()
        removedOther = e:Remove(obj.on, {})
        removedOwn = e:Remove(obj.on, obj)
        e(3, 4)
    )"));
    // Remove matches the function together with its self: obj.on with a fresh table removes
    // nothing, with obj it removes the pair, so the second call reaches the plain function alone.
    EXPECT_EQ(Log(), "f12 o12 f34 ");
    EXPECT_EQ(Global<int>("count"), 2);
    EXPECT_EQ(Global<bool>("removedOther"), false);
    EXPECT_EQ(Global<bool>("removedOwn"), true);
    ASSERT_TRUE(Run("beats = type(UpdateBeat) .. type(LateUpdateBeat) .. type(FixedUpdateBeat)"));
    EXPECT_EQ(Global<std::string>("beats"), "tabletabletable");
}

struct DispatchCase {
    const char* name;
    const char* setup;
    const char* expectedLog;
    int expectedCount;
};

// Changes made while the event dispatches take effect once it has finished.
TEST_F(LuaEventTest, ListenersMayChangeTheEventWhileItDispatches) {
    const std::vector<DispatchCase> cases = {
        {"removing a later listener skips it now",
         "function a() note('a'); e:Remove(b) end; function b() note('b') end; e:Add(a); e:Add(b)", "a a ", 1},
        {"removing itself runs once",
         "function a() note('a'); e:Remove(a) end; function b() note('b') end; e:Add(a); e:Add(b)", "a b b ", 1},
        {"an added listener waits for the next dispatch",
         "function c() note('c') end; function a() note('a'); if not added then added = true; e:Add(c) end end; e:Add(a)",
         "a a c ", 2},
        {"added and removed in the same dispatch never runs",
         "function c() note('c') end; function a() note('a'); e:Add(c); e:Remove(c) end; e:Add(a)", "a a ", 1},
        {"a nested dispatch keeps the outer one intact",
         "function a() note('a'); if not nested then nested = true; e() end end; function b() note('b') end; e:Add(a); e:Add(b)",
         "a a b b a b ", 2},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new event and cleared flags keep the cases apart. The listeners are globals so that
        // Remove can name the very function given to Add.
        ASSERT_TRUE(Run("log = ''; added = nil; nested = nil; e = event('e')"));
        ASSERT_TRUE(Run(c.setup));
        // The first call is the one changed midway, the second shows what the change left. In the
        // nested case the first logs a, then the inner a b, then the outer b; the second adds a b.
        ASSERT_TRUE(Run("e(); e()"));
        EXPECT_EQ(Log(), c.expectedLog);
        ASSERT_TRUE(Run("n = e:Count()"));
        EXPECT_EQ(Global<int>("n"), c.expectedCount);
    }
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(LuaEventTest, AFailingListenerIsReportedAndTheOthersStillRun) {
    ASSERT_TRUE(Run(R"(
        e:Add(function() note("first") end)
        e:Add(function() error("listener broke") end)
        e:Add(function() note("last") end)
        e()
        e()
    )"));
    EXPECT_EQ(Log(), "first last first last ");
    // Two dispatches give two reports, because a listener that fails stays registered.
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[0].prefix, VQRReporter::LuaErrorPrefix);
    EXPECT_TRUE(Contains(recorder.reports[0].message, "listener broke")) << recorder.reports[0].message;
    EXPECT_TRUE(recorder.reports[0].stackTrace.starts_with("stack traceback:"));
}

TEST_F(LuaEventTest, AddingSomethingOtherThanAFunctionIsReported) {
    ASSERT_TRUE(Run("e:Add(42); n = e:Count()"));
    EXPECT_EQ(Global<int>("n"), 0);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(Contains(recorder.messages()[0], "event 'e': Add expects a function, got number"));
}

}  // namespace
