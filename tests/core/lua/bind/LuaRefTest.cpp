/*
 * Checks the C++ handles to Lua values: references, functions, tables and the std::function
 * delegates made from them. A handle is taken from a global, used from C++, and then put in
 * situations where it must refuse to act: after its interpreter is disposed, with another
 * interpreter, or on another thread. Scripts report back through `touch`, which adds to a counter
 * in the fixture, so the count can still be read when the interpreter is gone.
 */
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "tests/support/LuaTestSupport.h"

namespace {

using luatest::Contains;
using luatest::LuaKitTest;

class LuaRefTest : public LuaKitTest {
protected:
    void SetUp() override {
        LuaPushFunction(L, "touch", [this](int n) { touched += n; });
        LuaCall::SetGlobal(L, "touch");
    }

    LuaFunction Function(const char* name) {
        // The handle is built while the global is still on the stack; the guard then restores the
        // stack, so callers keep only the handle.
        LuaStackGuard guard(L);
        LuaCall::PushGlobal(L, name);
        return LuaFunction::At(L, -1);
    }
    LuaTable Table(const char* name) {
        LuaStackGuard guard(L);
        LuaCall::PushGlobal(L, name);
        return LuaTable::At(L, -1);
    }
    template <class F>
    static void OnOtherThread(F work) {
        std::thread worker(std::move(work));
        // Joining at once means the work never overlaps the test's own thread, so the tests can
        // share plain variables with it.
        worker.join();
    }

    int touched = 0;
};

TEST_F(LuaRefTest, FunctionsAndTablesAreCalledInTheirInterpreter) {
    ASSERT_TRUE(Run(R"(
        function add(a, b) return a + b end
        function count(s) return #s end
        box = {size = 3}
        function box:grow(n) touch(n); self.size = self.size + n end
    )"));
    EXPECT_EQ(Function("add").Invoke<int>(2, 3), 5);
    // The length is given explicitly because a bare literal would end at the zero byte and count 1
    // instead of 3.
    EXPECT_EQ(Function("count").Invoke<int>(std::string("a\0b", 3)), 3);
    const LuaTable box = Table("box");
    EXPECT_TRUE(box.CallMethod("grow", 4));
    // CallMethod passes the table as self: size goes from 3 to 3 + 4 = 7, and touch receives the
    // same 4.
    EXPECT_EQ(box.Get<int>("size"), 7);
    EXPECT_TRUE(box.Set("size", 1));
    EXPECT_EQ(Global<int>("size"), std::nullopt);
    EXPECT_EQ(box.Get<int>("size"), 1);
    // A method that does not exist makes the call return false without a report, as the empty
    // recorder below confirms.
    EXPECT_FALSE(box.CallMethod("missing"));
    EXPECT_EQ(touched, 4);
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(LuaRefTest, AFailedCallIsReportedWithItsTraceback) {
    ASSERT_TRUE(Run("function fail(what)\n error('bad ' .. what)\nend"));
    EXPECT_FALSE(Function("fail").Call("thing"));
    EXPECT_EQ(Function("fail").Invoke<int>("value"), std::nullopt);
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[0].message, "test:2: bad thing");
    EXPECT_TRUE(recorder.reports[0].stackTrace.starts_with("stack traceback:")) << recorder.reports[0].stackTrace;
    EXPECT_TRUE(Contains(recorder.reports[0].stackTrace, "test:2:")) << recorder.reports[0].stackTrace;
    // Failed calls must leave neither the error value nor the traceback on the stack.
    EXPECT_EQ(lua_gettop(L), 0);
}

// A callback kept across a restart must not run in the new interpreter nor in the dead one.
TEST_F(LuaRefTest, ReferencesDieWithTheirInterpreter) {
    ASSERT_TRUE(Run("function poke() touch(1) end; t = {}"));
    const LuaFunction poke = Function("poke");
    const LuaTable table = Table("t");
    LuaCall::PushGlobal(L, "poke");
    const std::function<void()> delegate = LuaValue<std::function<void()>>::Check(L, -1).value_or(nullptr);
    lua_pop(L, 1);
    // Read before Dispose, to compare with the interpreter created later.
    const std::uint64_t oldGeneration = poke.generation();
    ASSERT_TRUE(poke.Call());
    ASSERT_EQ(touched, 1);

    interpreter->Dispose();
    EXPECT_FALSE(poke.IsAlive());
    EXPECT_FALSE(table.IsAlive());
    EXPECT_FALSE(poke.Call());
    ASSERT_TRUE(delegate);
    // The delegate is not empty, yet calling it after Dispose does nothing: touched stays at 1.
    delegate();
    EXPECT_EQ(touched, 1);

    interpreter = LuaInterpreter::Create();
    // L belonged to the disposed interpreter and must be replaced before anything uses it again.
    L = interpreter->state();
    // The generation has to grow, since a new state could be given the address of the old one and
    // a pointer comparison would then mistake them.
    EXPECT_GT(interpreter->generation(), oldGeneration);
    EXPECT_FALSE(poke.IsAlive());
    EXPECT_FALSE(poke.PushValue(L));
    EXPECT_FALSE(table.Set("x", 1));
    EXPECT_EQ(touched, 1);
}

TEST_F(LuaRefTest, AValueIsNotPushedIntoAnotherInterpreter) {
    ASSERT_TRUE(Run("function f() end"));
    const LuaFunction f = Function("f");
    const std::shared_ptr<LuaInterpreter> other = LuaInterpreter::Create();
    EXPECT_FALSE(f.PushValue(other->state()));
    // A refused push leaves the target stack as it was, so the caller has nothing to pop.
    EXPECT_EQ(lua_gettop(other->state()), 0);
    EXPECT_TRUE(f.PushValue(L));
    lua_pop(L, 1);
}

// The registry slot of a reference dropped on a worker stays until the owner thread releases
// the queue (the beat does so every frame).
TEST_F(LuaRefTest, ReferencesDroppedOnAnotherThreadAreReleasedLater) {
    ASSERT_TRUE(Run(R"(
        collected = false
        local p = newproxy(true)
        getmetatable(p).__gc = function() collected = true end
        held = p
        function poke() touch(1) end
    )"));
    LuaCall::PushGlobal(L, "held");
    LuaRef held = LuaRef::At(L, -1);
    lua_pop(L, 1);
    LuaFunction poke = Function("poke");
    // With the global cleared, the C++ reference is what still keeps the proxy from being
    // collected.
    ASSERT_TRUE(Run("held = nil"));

    bool calledOffThread = true;
    OnOtherThread([&] { calledOffThread = poke.Call(); });
    EXPECT_FALSE(calledOffThread);
    EXPECT_EQ(touched, 0);

    // Assigning an empty reference drops the moved one on the worker, which queues its slot
    // instead of touching the interpreter.
    OnOtherThread([moved = std::move(held)]() mutable { moved = LuaRef(); });
    EXPECT_EQ(LuaInterpreter::QueuedCount(), 1u);
    ASSERT_TRUE(Run("collectgarbage(); collectgarbage()"));
    EXPECT_EQ(Global<bool>("collected"), false);

    LuaInterpreter::ReleaseQueued();
    EXPECT_EQ(LuaInterpreter::QueuedCount(), 0u);
    ASSERT_TRUE(Run("collectgarbage(); collectgarbage()"));
    EXPECT_EQ(Global<bool>("collected"), true);
}

TEST_F(LuaRefTest, DelegatesCallWithSelfAndGiveDefaultsWhenTheyFail) {
    ASSERT_TRUE(Run(R"(
        obj = {base = 100}
        function obj:add(v) return self.base + v end
        function broken() error("nope") end
    )"));
    LuaStackGuard guard(L);
    LuaCall::PushGlobal(L, "obj");
    lua_getfield(L, -1, "add");
    // Binds the function at -1 to the object at -2 as its self, so calling it with 5 gives 100 + 5
    // = 105.
    LuaDelegateTable::Push(L, -1, -2);
    const auto method = LuaValue<std::function<int(int)>>::Check(L, -1);
    ASSERT_TRUE(method && *method);
    EXPECT_EQ((*method)(5), 105);
    LuaCall::PushGlobal(L, "broken");
    const auto broken = LuaValue<std::function<int(int)>>::Check(L, -1);
    ASSERT_TRUE(broken && *broken);
    // A delegate has no way to return "failed", so the error is reported and the caller gets the
    // default int, 0.
    EXPECT_EQ((*broken)(1), 0);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(Contains(recorder.messages()[0], "nope"));
    lua_pushnumber(L, 3);
    EXPECT_FALSE(LuaValue<std::function<int(int)>>::Check(L, -1).has_value());
}

}  // namespace
