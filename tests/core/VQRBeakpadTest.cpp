/*
 * Checks crash handling from both ends: a crashing process leaves a dump and a log line, and a
 * later start reports that dump to the script handlers. Real crashes happen in a forked child, and
 * the parent examines its wait status and files. The later start is imitated within the test
 * process: FindLeftBehind looks for dumps, then VQRReporter::DeliverPending makes the handler
 * calls. The file delivered.list, kept beside the dumps, stops a dump from being reported again.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/VQRBeakpad.h"
#include "core/VQRLog.h"
#include "core/VQRReporter.h"
#include "engine/scene/World.h"
#include "tests/core/FakeScriptSide.h"
#include "tests/core/VQRLogTestSupport.h"
#include "tests/support/ForkedChild.h"

namespace {

namespace fs = std::filesystem;
using reportertest::HandlerCall;
using reportertest::kCrashHandler;
using reportertest::kErrorHandler;


class BeakpadCrashTest : public vqrlogtest::LogFolderTest {};

TEST_F(BeakpadCrashTest, ACrashWritesTheDumpAndTheCrashLineToTheDailyLog) {
    const testsupport::ChildResult child = testsupport::RunInChild([] {
        VQRLog::SetIsLogFile(true);
        // Written before the crash, so the test can see that the earlier line survives in the same
        // log as the crash line.
        VQRLog::Warning("Test", "before the crash");
        VQRBeakpad::Setup();
        VQRBeakpad::TestCrash();
    });

    // The child must still die from the signal after its dump is written; a normal exit would hide
    // the crash from whoever waits for it. WTERMSIG has a meaning only once this holds.
    ASSERT_TRUE(WIFSIGNALED(child.status)) << "exit status " << child.status;
    EXPECT_EQ(WTERMSIG(child.status), SIGSEGV);
    // The file name contains the process id, so the parent can work out the path from the child's
    // id: 7 would give crash-7-0.dmp.
    const fs::path dump = dir.path() / "Crashes" / ("crash-" + std::to_string(child.pid) + "-0.dmp");
    EXPECT_TRUE(fs::exists(dump));

    const fs::path log = dailyLog();
    ASSERT_FALSE(log.empty()) << "the child wrote no daily log";
    const std::string text = vqrlogtest::readAll(log);
    EXPECT_NE(text.find("before the crash"), std::string::npos);
    EXPECT_NE(text.find("crash -- path: " + dump.string() + ", success:1\n"), std::string::npos) << text;
}

TEST_F(BeakpadCrashTest, SetupWithoutADataDirectoryInstallsNothing) {
    vqrlogtest::useDataDir("");
    // Compared with the handler before the call: a sanitizer build installs its own at start.
    const testsupport::ChildResult child = testsupport::RunInChild([] {
        // A null new action makes sigaction only read the current one. The child answers through
        // its exit code, because a failed expectation in a forked process would not reach the
        // parent's test result.
        struct sigaction before {};
        ::sigaction(SIGSEGV, nullptr, &before);
        VQRBeakpad::Setup();
        struct sigaction current {};
        ::sigaction(SIGSEGV, nullptr, &current);
        ::_exit(current.sa_handler == before.sa_handler ? 0 : 1);
    });

    ASSERT_TRUE(WIFEXITED(child.status)) << "exit status " << child.status;
    EXPECT_EQ(WEXITSTATUS(child.status), 0) << "a handler was installed";
}

// The signal-time half writes straight to the daily log and enters nothing else.
TEST_F(BeakpadCrashTest, TheCallbackOnlyWritesItsLineAndCutsAnOverlongPath) {
    reportertest::FakeScriptSide script;
    reportertest::ReporterScope scope;
    VQRReporter::SetScriptSide(script.side());
    VQRLog::SetIsLogFile(true);
    VQRLog::Warning("Test", "log opened");
    // The path has 1 + 4200 + 4 = 4205 characters, long enough that the callback has to cut it.
    const std::string path = "/" + std::string(4200, 'p') + ".dmp";

    // Called directly, without any signal. The second argument 0 is what appears as success:0 in
    // the line.
    VQRBeakpad::CallBack(nullptr, 0, path.c_str());
    // Would hand over anything the callback had queued, so an empty call list afterwards shows
    // that it queued nothing.
    VQRReporter::DeliverPending();

    EXPECT_TRUE(script.calls.empty()) << "the signal-time half reached the scripts";
    const std::string text = vqrlogtest::readAll(dailyLog());
    const std::size_t line = text.find("crash -- path: /ppp");
    ASSERT_NE(line, std::string::npos) << text;
    const std::size_t end = text.find(", success:0\n", line);
    ASSERT_NE(end, std::string::npos) << "the line lost its end";
    // The distance covers the 15 characters before the path as well. Uncut it would be 4220, so a
    // value below 4205 shows that the path was shortened while the end of the line was kept.
    EXPECT_LT(end - line, path.size());
}

// Dumps that earlier runs left, as the next start finds them.
class BeakpadLeftBehindTest : public vqrlogtest::LogFolderTest {
protected:
    void SetUp() override {
        vqrlogtest::LogFolderTest::SetUp();
        // VQRBeakpad keeps its state beyond a single test, so it is reset here and again in
        // TearDown.
        VQRBeakpad::ResetForTests();
        VQRReporter::SetScriptSide(script.side());
    }
    void TearDown() override {
        VQRBeakpad::ResetForTests();
        vqrlogtest::LogFolderTest::TearDown();
    }

    // Puts a dump in place without a crash and returns its path in the form the handlers receive.
    // The folder is created here because no crash handler has run to make it.
    std::string dump(const std::string& name) {
        const fs::path path = dir.path() / "Crashes" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "VQRDUMP1\n";
        return path.string();
    }
    // A new process: the dumps are looked for again and the next frame delivers them.
    void nextStart() {
        VQRBeakpad::FindLeftBehind();
        VQRReporter::DeliverPending();
    }
    // A dump leads to an error call and a crash call. Only the crash calls are picked out, and
    // their first argument is the path.
    std::vector<std::string> crashPaths() const {
        std::vector<std::string> paths;
        for (const HandlerCall& call : script.calls) {
            if (call.global == kCrashHandler) paths.push_back(call.args[0]);
        }
        return paths;
    }

    engine::World world;
    reportertest::FakeScriptSide script;
    // Declared after script and therefore destroyed before it, while the script side given to
    // VQRReporter still exists.
    reportertest::ReporterScope scope;
};

TEST_F(BeakpadLeftBehindTest, EachDumpIsReportedOnceWithItsBeakpadLineFirst) {
    const std::string first = dump("crash-7-0.dmp");
    nextStart();

    ASSERT_EQ(script.calls.size(), 2u);
    EXPECT_EQ(script.calls[0].global, kErrorHandler);
    EXPECT_EQ(script.calls[0].args[0], VQRReporter::FrameworkErrorPrefix);
    EXPECT_NE(script.calls[0].args[1].find("[Beakpad]"), std::string::npos) << script.calls[0].args[1];
    EXPECT_NE(script.calls[0].args[1].find("crash -- path: " + first + ", success:1"), std::string::npos)
        << script.calls[0].args[1];
    EXPECT_EQ(script.calls[1], (HandlerCall{kCrashHandler, {first, "main stack"}}));

    // The first call finds nothing waiting, and the new start finds the dump already recorded.
    // Neither may add a call.
    VQRReporter::DeliverPending();
    nextStart();
    EXPECT_EQ(script.calls.size(), 2u) << "a dump was reported twice";

    const std::string second = dump("crash-8-0.dmp");
    nextStart();
    EXPECT_EQ(crashPaths(), (std::vector<std::string>{first, second}));
}

TEST_F(BeakpadLeftBehindTest, DumpsWaitForAnInterpreterThatCanHearThem) {
    const std::string path = dump("crash-9-0.dmp");
    // Without an interpreter the dumps stay pending through two deliveries. Once it is back, a
    // delivery alone reports them, with no second search.
    script.interpreter = false;
    nextStart();
    VQRReporter::DeliverPending();
    EXPECT_TRUE(script.calls.empty());

    script.interpreter = true;
    VQRReporter::DeliverPending();
    EXPECT_EQ(crashPaths(), (std::vector<std::string>{path}));
}

TEST_F(BeakpadLeftBehindTest, OnlyDumpsCountAndDeletedOnesLeaveTheRecord) {
    const std::string kept = dump("crash-1-0.dmp");
    const std::string uploaded = dump("crash-2-0.dmp");
    // The text file has the wrong extension, and the folder has the right one but is not a file.
    // Both are passed over, which leaves two reports.
    std::ofstream(dir.path() / "Crashes" / "notes.txt") << "not a dump";
    fs::create_directories(dir.path() / "Crashes" / "folder.dmp");
    nextStart();
    EXPECT_EQ(crashPaths().size(), 2u);

    fs::remove(uploaded);
    const std::string again = dump("crash-3-0.dmp");
    nextStart();
    EXPECT_EQ(crashPaths().back(), again);
    // The entry for crash-2 goes because its file was deleted. The one for crash-1 stays, since
    // dropping it would report that dump again.
    EXPECT_EQ(vqrlogtest::readAll(dir.path() / "Crashes" / "delivered.list"), "crash-1-0.dmp\ncrash-3-0.dmp\n");
}

// A run that dies while its handlers hear a dump must not report that dump again at every start:
// the record names it before the first handler is called.
TEST_F(BeakpadLeftBehindTest, TheRecordNamesTheDumpBeforeAnyHandlerHearsIt) {
    dump("crash-4-0.dmp");
    std::vector<std::string> recordSeen;
    // Copies the record at the moment of each call, so the test sees what was on disk before the
    // handler returned.
    script.handler = [&](const HandlerCall&) {
        recordSeen.push_back(vqrlogtest::readAll(dir.path() / "Crashes" / "delivered.list"));
        return true;
    };
    nextStart();
    ASSERT_EQ(recordSeen.size(), 2u);
    EXPECT_EQ(recordSeen[0], "crash-4-0.dmp\n");
    EXPECT_EQ(recordSeen[1], "crash-4-0.dmp\n");
}

// The whole road: a child that really crashes, then the next start reports its dump to the scripts.
TEST_F(BeakpadLeftBehindTest, ADumpFromARealCrashReachesTheNextStart) {
    // The fork copies the parent's settings, so the child writes its dump into this test's folder.
    const testsupport::ChildResult child = testsupport::RunInChild([] {
        VQRBeakpad::Setup();
        VQRBeakpad::TestCrash();
    });
    ASSERT_TRUE(WIFSIGNALED(child.status)) << "exit status " << child.status;

    nextStart();
    const fs::path expected = dir.path() / "Crashes" / ("crash-" + std::to_string(child.pid) + "-0.dmp");
    EXPECT_EQ(crashPaths(), (std::vector<std::string>{expected.string()}));
}

}  // namespace
