/*
 * Runs LuaManager inside a test world against script folders in a temporary directory and checks
 * what the scripts and the engine log saw. A test writes its main.lua first, then calls StartInit,
 * then drives frames or application events and reads the outcome back from Lua globals. The
 * prelude put in front of most entry scripts records the state the interpreter offered at the
 * start and collects error reports in the global errors. Anything that must survive the loss of an
 * interpreter goes through Probe.Note into a C++ list instead, because globals vanish with the
 * interpreter that held them.
 */
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/VQRLog.h"
#include "core/VQRReporter.h"
#include "core/lua/LuaManager.h"
#include "core/lua/ScriptScramble.h"
#include "core/lua/bind/LuaBind.h"
#include "core/lua/export/LuaManagerExport.h"
#include "engine/scene/GameObject.h"
#include "tests/support/AppDirScripts.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/LuaTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace {

using Entry = std::map<std::string, std::string>;

// The list lives in C++ for the whole process, so a test can still read it after the interpreter
// that wrote to it is gone. For the same reason SetUp has to clear it, or notes of an earlier test
// would show up in the next one.
std::vector<std::string>& notes() {
    static std::vector<std::string> recorded;
    return recorded;
}

// Has no state of its own; it only gives LuaClass a type under which the static test functions can
// be bound.
struct Probe {};

constexpr const char* kProbeBinding = "test probe";

// Bound under kProbeBinding and needed again by each new interpreter, which is why the prelude
// checks for the Probe table after restarts too. Throw lets a C++ exception leave an exported
// call, and Make hands a script an engine object that it can then destroy.
void registerProbe(lua_State* L) {
    LuaClass<Probe>(L, "Probe")
        .Static("Note", [](std::string text) { notes().push_back(std::move(text)); })
        .Static("Throw", []() -> int { throw std::runtime_error("probe failure"); })
        .Static("Make", [](std::string name) { return engine::GameObject::Create(std::move(name)); });
}

// What every test's main.lua starts with: it records, before replacing the error handler, what
// the interpreter offered before any game script ran; then it keeps every error report.
constexpr const char* kPrelude = R"lua(
checks = {
    flags = PLATFORM_EDITOR == false and PLATFORM_WINDOWS_EDITOR == false and PLATFORM_OSX_EDITOR == false
        and PLATFORM_STANDALONE == false and PLATFORM_IOS == false and PLATFORM_ANDROID == true
        and VQR_DEBUG == false and VQR_BUNDLE == false and IS_CLIENT == true and VQR_TEST == false,
    handlers = type(__G__TRACKBACK_ERROR__) == "function" and type(__G__TRACKBACK_CRASH__) == "function",
    beats = type(UpdateBeat) == "table" and type(LateUpdateBeat) == "table" and type(FixedUpdateBeat) == "table"
        and type(event) == "function",
    modules = package.loaded.pb ~= nil and package.loaded["sproto.core"] ~= nil and package.loaded["protobuf.c"] ~= nil
        and type(lpeg) == "table" and type(package.loaded["socket.core"]) == "table"
        and package.loaded.lsqlite3 ~= nil and type(package.loaded.cjson) == "table"
        and type(package.loaded["cjson.safe"]) == "table"
        and type(package.preload["socket.core"]) == "function" and type(package.preload["mime.core"]) == "function",
    interpreted = jit.status() == false,
    classes = type(LuaManager) == "table" and type(Object) == "table" and type(vqr) == "table" and type(Probe) == "table",
}
errors = {}
__G__TRACKBACK_ERROR__ = function(prefix, message, trace)
    errors[#errors + 1] = {prefix = prefix, message = message, trace = trace}
end
)lua";

// Owns the script folders and a manager that is created but not yet started, so that a test can
// lay out its scripts before the first StartInit.
class LuaManagerTest : public testsupport::WorldTest {
protected:
    // The bindings are registered before any StartInit, since main.lua already looks for the
    // LuaManager and Probe tables while it loads. The manager is only added to its object here;
    // without a start it has no interpreter, and some tests rely on that state.
    void SetUp() override {
        VQRReporter::ResetForTests();
        notes().clear();
        LuaBindings::Register(LuaManagerExport::kName, &LuaManagerExport::Register);
        LuaBindings::Register(kProbeBinding, &registerProbe);
        manager = engine::GameObject::Create("LuaManager")->AddComponent<LuaManager>();
    }
    // The manager's object goes first, while its bindings are still registered. Registrations are
    // process-wide, so both are taken out again to keep Probe and the manager's export away from
    // later tests.
    void TearDown() override {
        if (manager) engine::Object::Destroy(manager->gameObject());
        LuaBindings::Unregister(kProbeBinding);
        LuaBindings::Unregister(LuaManagerExport::kName);
        VQRReporter::ResetForTests();
    }

    void PackageScript(const std::string& path, const std::string& text) { appDirs.PackageScript(path, text); }
    void DataScript(const std::string& path, const std::string& text) { appDirs.DataScript(path, text); }
    // Puts the prelude ahead of the body, so the checks are recorded before the body can change a
    // global. A test that needs the default error handler must write main.lua with PackageScript
    // instead, as the prelude replaces that handler.
    void Main(const std::string& body) { PackageScript("src/main.lua", std::string(kPrelude) + body); }

    template <class T>
    std::optional<T> Global(const char* name) {
        // Without an interpreter the state is null and the result is an empty optional. Compared
        // with an expected value that is simply unequal, so the test fails at the comparison
        // instead of reading through a null state.
        lua_State* L = manager->GetLuaState();
        return L ? luatest::GlobalOf<T>(L, name) : std::nullopt;
    }
    // A missing interpreter or a missing errors table also reads as an empty list. An empty result
    // therefore proves something only together with a sign that main.lua ran, such as
    // ExpectStartedCleanly or another global.
    std::vector<Entry> Errors() { return Global<std::vector<Entry>>("errors").value_or(std::vector<Entry>{}); }
    // Reads the table the prelude filled. The ASSERT leaves only this helper, not the calling
    // test, so the test carries on with its own checks after a failure here.
    void ExpectStartedCleanly() {
        const auto checks = Global<std::map<std::string, bool>>("checks");
        ASSERT_TRUE(checks.has_value()) << "main.lua did not run";
        // These names have to match the keys of checks in the prelude. A key that is absent counts
        // as a failure, just like one that is false, and the name is printed to show which group
        // broke.
        for (const char* check : {"flags", "handlers", "beats", "modules", "interpreted", "classes"}) {
            EXPECT_TRUE(checks->count(check) && checks->at(check)) << check;
        }
    }
    static bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // Must stay ahead of appDirs, whose initializer uses dir.path(): members are built in
    // declaration order and destroyed in reverse, so the directory also outlasts the script
    // folders set up on it.
    testsupport::TempDir dir;
    testsupport::AppDirScripts appDirs{dir.path()};
    engine::Ref<LuaManager> manager;
};

TEST_F(LuaManagerTest, StartOffersEverythingBeforeMainAndAgainAfterARestart) {
    // The counter tells a fresh interpreter from a reused one: if globals survived the second
    // StartInit, runs would read 2 instead of 1.
    Main("function main() runs = (runs or 0) + 1 end");
    manager->StartInit();
    ExpectStartedCleanly();
    EXPECT_EQ(Global<int>("runs"), 1);
    EXPECT_EQ(LuaManager::Instance(), manager.get());
    ASSERT_NE(manager->GetLuaLooper(), nullptr);

    // Kept to compare with the value after the restart; the generation has to grow, so that the
    // new interpreter can be told from the old one.
    const std::uint64_t first = manager->GetInterpreter()->generation();
    manager->StartInit();
    ExpectStartedCleanly();
    EXPECT_EQ(Global<int>("runs"), 1);
    EXPECT_GT(manager->GetInterpreter()->generation(), first);

    // Reset drops the interpreter but leaves the manager usable. One frame passes with no
    // interpreter, then a third start must succeed, and the object must still carry a single
    // LuaLooper rather than one for each start.
    manager->Reset();
    EXPECT_EQ(manager->GetLuaState(), nullptr);
    Frames(1);
    manager->StartInit();
    ExpectStartedCleanly();
    EXPECT_EQ(manager->gameObject()->GetComponents<LuaLooper>().size(), 1u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LuaManagerTest, ScriptsComeFromTheDataCopyFirstThenTheBaseFolder) {
    // The package and data versions of main.lua load the same modules and differ only in the value
    // of from, so that global alone tells which copy was run.
    Main(R"(
        from = "package"
        function main()
            helper = require("helper")
            util = require("game.util")
            secret = require("secret")
        end
    )");
    DataScript("src/main.lua", std::string(kPrelude) + R"(
        from = "data"
        function main()
            helper = require("helper")
            util = require("game.util")
            secret = require("secret")
        end
    )");
    // Stored under src/base but required as plain "helper", so it is found only if the base folder
    // is searched too. The next script checks that the dot in "game.util" becomes a folder
    // separator.
    PackageScript("src/base/helper.lua", "return 'base helper'");
    PackageScript("src/game/util.lua", "return 'util'");
    // Stored in scrambled form beside the plain main.lua of the same data folder, so the loader
    // has to accept both forms. The module's return value arrives only if the bytes were
    // unscrambled before they were compiled.
    const std::string secret = "return 'unscrambled'";
    const std::vector<std::uint8_t> stored = ScriptScramble::Scramble(
        std::span(reinterpret_cast<const std::uint8_t*>(secret.data()), secret.size()));
    DataScript("src/secret.lua", std::string(stored.begin(), stored.end()));
    testsupport::EngineLogCapture log;

    manager->StartInit();
    ExpectStartedCleanly();
    EXPECT_EQ(Global<std::string>("from"), "data");
    EXPECT_EQ(Global<std::string>("helper"), "base helper");
    EXPECT_EQ(Global<std::string>("util"), "util");
    EXPECT_EQ(Global<std::string>("secret"), "unscrambled");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(log.count(engine::LogType::Error), 0u);
}

// Covers both ways to ask for a script: require raises inside Lua, where pcall turns it into
// false, while DoFile answers false to C++.
TEST_F(LuaManagerTest, AMissingScriptIsLoggedAndNothingIsLoaded) {
    Main("function main() ok = pcall(require, 'nowhere') end");
    testsupport::EngineLogCapture log;
    manager->StartInit();
    EXPECT_FALSE(manager->DoFile("absent"));
    EXPECT_EQ(Global<bool>("ok"), false);
    std::vector<std::string> misses;
    // Other messages may be logged as well, so only the misses are picked out. Their order is
    // fixed: main requires nowhere during StartInit, and DoFile asks for absent afterwards.
    for (const auto& message : log.messages()) {
        if (Contains(message.condition, "Can't find lua file [")) misses.push_back(message.condition);
    }
    ASSERT_EQ(misses.size(), 2u);
    EXPECT_TRUE(Contains(misses[0], "[LuaFileUtils]") && Contains(misses[0], "Can't find lua file [nowhere]."));
    EXPECT_TRUE(Contains(misses[1], "Can't find lua file [absent]."));
}

TEST_F(LuaManagerTest, AFailingBeatListenerIsReportedAndTheFrameGoesOn) {
    // The failing listener is added first on purpose: ticks can reach 2 only if the listeners
    // behind it still run after the error.
    Main(R"(
        ticks, lates, fixed = 0, 0, 0
        function main()
            UpdateBeat:Add(function(dt, unscaled) error("beat broke") end)
            UpdateBeat:Add(function(dt, unscaled) ticks = ticks + 1; lastDt = dt; lastUnscaled = unscaled end)
            LateUpdateBeat:Add(function() lates = lates + 1 end)
            FixedUpdateBeat:Add(function(step) fixed = fixed + 1; lastStep = step end)
        end
    )");
    manager->StartInit();
    Frames(2);
    EXPECT_EQ(Global<int>("ticks"), 2);
    EXPECT_EQ(Global<int>("lates"), 2);
    // Fixed steps follow their own interval rather than the frame count, so only a lower bound is
    // checked here, while the other two beats must match the two frames exactly.
    EXPECT_GE(Global<int>("fixed").value_or(0), 1);
    EXPECT_FLOAT_EQ(Global<float>("lastDt").value_or(0), kFrame);
    EXPECT_FLOAT_EQ(Global<float>("lastUnscaled").value_or(0), kFrame);
    EXPECT_FLOAT_EQ(Global<float>("lastStep").value_or(0), world.time().fixedDeltaTime);
    const std::vector<Entry> errors = Errors();
    // One report for each of the two frames: the failing listener stays subscribed after its first
    // error and is called again in the next frame.
    ASSERT_EQ(errors.size(), 2u);
    for (const Entry& error : errors) {
        EXPECT_EQ(error.at("prefix"), "LUA ERROR: ");
        EXPECT_TRUE(Contains(error.at("message"), "src/main.lua:") && Contains(error.at("message"), "beat broke"));
        EXPECT_TRUE(error.at("trace").starts_with("stack traceback:"));
    }
}

// The per-frame hand-over: nothing enters the interpreter off the main thread, and the next
// frame delivers what was queued.
TEST_F(LuaManagerTest, AnErrorLoggedOnAnotherThreadReachesTheScriptsAtTheNextFrame) {
    const int hook = VQRLog::AddLogCallback([](const std::string&, const std::string&, VQRLogLevel) {});
    Main("function main() end");
    manager->StartInit();
    // Joining before the check makes it certain that the error has already been logged. The list
    // that is still empty then shows that the report is waiting for a frame, not that the worker
    // was slow.
    std::thread([] { VQRLog::Error("Worker", "disk gone on a worker"); }).join();
    EXPECT_TRUE(Errors().empty());
    Frames(1);
    const std::vector<Entry> errors = Errors();
    // Removed before the ASSERT below, which may leave the test early and would otherwise keep the
    // callback registered.
    VQRLog::RemoveLogCallback(hook);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].at("prefix"), VQRReporter::FrameworkErrorPrefix);
    EXPECT_TRUE(Contains(errors[0].at("message"), "[Worker]: [ERROR]disk gone on a worker")) << errors[0].at("message");
    EXPECT_TRUE(errors[0].at("trace").starts_with("stack traceback:"));
    Frames(1);
    EXPECT_EQ(Errors().size(), 1u) << "delivered once";
}

TEST_F(LuaManagerTest, AMissingBeatTableIsReportedAndTheOtherBeatsRun) {
    Main(R"(
        lates = 0
        function main()
            UpdateBeat = nil
            LateUpdateBeat:Add(function() lates = lates + 1 end)
        end
    )");
    manager->StartInit();
    // main clears UpdateBeat while StartInit is still under way, so the looper is run again here
    // with the table already gone. The single error after two frames shows that the gap is not
    // reported per frame, and lates at 2 shows that the second Run did not double the late beat.
    manager->GetLuaLooper()->Run(manager->GetInterpreter());
    Frames(2);
    EXPECT_EQ(Global<int>("lates"), 2);
    const std::vector<Entry> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].at("message"), "Lua table UpdateBeat not exists");
}

// One failing script line and a part of the report it must produce. The name labels the trace and
// also marks the one case that raises.
struct ReportedCase {
    const char* name;
    const char* code;
    const char* message;
};

TEST_F(LuaManagerTest, FailuresOfExportedCallsAreReportedAndTheScriptGoesOn) {
    // attempt appends "; reached = true" to the code before compiling it, so reached stays false
    // exactly when the code raises. victim is destroyed in main but its global remains, which
    // leaves the scripts holding a dead object.
    Main(R"(
        function main()
            victim = Probe.Make("victim")
            Object.Destroy(victim)
        end
        function attempt(code) reached = false; assert(loadstring(code .. "; reached = true"))() end
    )");
    manager->StartInit();
    // Argument numbers count the receiver: in LuaManager.Instance:TestItemChange({}) the instance
    // is #1 and the table is #2.
    const std::vector<ReportedCase> cases = {
        {"wrong count", "LuaManager.Instance:OnScreenResize(1)", "wrong number of arguments to 'LuaManager.OnScreenResize'"},
        {"wrong type", "LuaManager.Instance:TestItemChange({})", "bad argument #2 to 'LuaManager.TestItemChange' (string expected, got table)"},
        {"exception", "Probe.Throw()", "exception in 'Probe.Throw': probe failure"},
        {"destroyed", "local n = victim.name", "the object of type Object has been destroyed"},
        {"script error", "error('plain failure')", "plain failure"},
    };
    for (const ReportedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list in the running interpreter, so each case is judged by its own single
        // report.
        ASSERT_TRUE(manager->DoString("errors = {}"));
        const bool ran = manager->CallFunction("attempt", std::string(c.code));
        const std::vector<Entry> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].at("prefix"), "LUA ERROR: ");
        EXPECT_TRUE(Contains(errors[0].at("message"), c.message)) << errors[0].at("message");
        EXPECT_TRUE(errors[0].at("trace").starts_with("stack traceback:"));
        // Only error() called by the script itself unwinds the chunk. Failures of exported calls
        // are reported and the call returns, so the rest of the chunk runs and CallFunction
        // succeeds.
        const bool raised = std::string(c.name) == "script error";
        EXPECT_EQ(ran, !raised);
        EXPECT_EQ(Global<bool>("reached"), !raised);
    }
}

TEST_F(LuaManagerTest, ARestartDisposesWithoutQuitAndDropsOldCallbacks) {
    Main(R"(
        function OnApplicationQuit() Probe.Note("quit") end
        function main() callback = function() Probe.Note("called") end end
    )");
    manager->StartInit();
    lua_State* L = manager->GetLuaState();
    // The pop below removes the stack's copy, so from there on the handle itself has to keep track
    // of the callback. After the restart it must report that it is dead, and Call must refuse
    // instead of entering an interpreter that is gone.
    LuaCall::PushGlobal(L, "callback");
    const LuaFunction kept = LuaFunction::At(L, -1);
    lua_pop(L, 1);
    ASSERT_TRUE(kept.IsAlive());

    manager->StartInit();
    EXPECT_TRUE(notes().empty());
    EXPECT_FALSE(kept.IsAlive());
    EXPECT_FALSE(kept.Call());
    EXPECT_TRUE(notes().empty());

    // Destroy, unlike the restart above, does tell the scripts to quit. The repeated call further
    // down must not add a second note.
    manager->Destroy();
    EXPECT_EQ(notes(), std::vector<std::string>{"quit"});
    EXPECT_EQ(manager->GetLuaState(), nullptr);
    EXPECT_EQ(LuaManager::Instance(), nullptr);
    manager->Destroy();
    EXPECT_EQ(notes().size(), 1u);
}

TEST_F(LuaManagerTest, PauseResizeAndQuitAreForwardedWhileAnInterpreterRuns) {
    Main(R"(
        function OnApplicationPause(paused) Probe.Note("pause " .. tostring(paused)) end
        function OnScreenResize(w, h) Probe.Note("resize " .. w .. " " .. h) end
        function OnApplicationQuit() Probe.Note("quit") end
        function main() end
    )");
    // Sent before any start, so it has nowhere to go and must leave no note. The pause after Reset
    // is dropped in the same way, which is why four notes are expected from six events and one
    // Reset.
    world.SetApplicationPause(true);
    EXPECT_TRUE(notes().empty());
    manager->StartInit();
    world.SetApplicationPause(true);
    world.SetApplicationPause(false);
    manager->OnScreenResize(-20, 10);
    world.Quit();
    manager->Reset();
    world.SetApplicationPause(true);
    EXPECT_EQ(notes(), (std::vector<std::string>{"pause true", "pause false", "resize -20 10", "quit"}));
}

TEST_F(LuaManagerTest, LuaGCLogsOnlyWithAnInterpreter) {
    Main("function main() end");
    testsupport::EngineLogCapture log;
    // With no interpreter the call does nothing, not even log its start line. The later count of
    // two also shows that StartInit logs nothing for a clean main.lua.
    manager->LuaGC();
    EXPECT_TRUE(log.messages().empty());
    manager->StartInit();
    manager->LuaGC();
    std::vector<std::string> lines;
    for (const auto& message : log.messages()) lines.push_back(message.condition);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "=========================LuaGC Start=========================");
    EXPECT_EQ(lines[1], "=========================LuaGC Finish=========================");
}

TEST_F(LuaManagerTest, TheDefaultHandlersPrintAndAMissingMainIsReported) {
    // Written without the prelude, so the built-in error handler stays in place, and without a
    // main function, so StartInit has something to report.
    PackageScript("src/main.lua", "x = 1");
    testsupport::EngineLogCapture log;
    manager->StartInit();
    std::vector<std::string> lines;
    for (const auto& message : log.messages()) lines.push_back(message.condition);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(40, '-'));
    EXPECT_TRUE(lines[1].starts_with("LUA ERROR: Lua function main not exists\n")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with("\n")) << lines[1];

    ASSERT_TRUE(manager->DoString("__G__TRACKBACK_CRASH__('/dumps/1.dmp', 'trace here')"));
    // Indexes 0 and 1 are the messages checked above; the crash handler logs one more ahead of its
    // text, which puts the text at index 3.
    ASSERT_GE(log.messages().size(), 4u);
    EXPECT_EQ(log.messages()[3].condition, "CRASH: /dumps/1.dmp\ntrace here\n");
    EXPECT_TRUE(manager->GetCrashStackTrace().starts_with("stack traceback:"));
}

TEST_F(LuaManagerTest, ScriptFacingMembersAndTestHooks) {
    // Each member called here leaves a trace to read: TestItemChange reaches the function given to
    // AddFun and sets seen, and the nested table assigned to abDic must arrive in C++ as a map of
    // float lists.
    Main(R"(
        function main()
            local manager = LuaManager.Instance
            manager:AddFun(nil, function(text) seen = text end)
            manager:SetOnPlotEditorTimeAxisUpdateFun(function() guiCalls = (guiCalls or 0) + 1 end)
            manager.abDic = {a = {1, 2}}
            manager:TestItemChange("changed")
        end
    )");
    manager->StartInit();
    EXPECT_EQ(Global<std::string>("seen"), "changed");
    EXPECT_EQ(manager->abDic, (std::map<std::string, std::vector<float>>{{"a", {1, 2}}}));
    EXPECT_TRUE(manager->isTestEditorTimeAxisUpate);
    // guiCalls is still nil until now, so a value of 1 means the installed function ran once for
    // this OnGUI and not at the time it was set.
    manager->OnGUI();
    EXPECT_EQ(Global<int>("guiCalls"), 1);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
