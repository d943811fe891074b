#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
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
        VQRLog::Warning("Test", "before the crash");
        VQRBeakpad::Setup();
        VQRBeakpad::TestCrash();
    });

    ASSERT_TRUE(WIFSIGNALED(child.status)) << "exit status " << child.status;
    EXPECT_EQ(WTERMSIG(child.status), SIGSEGV);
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
    const testsupport::ChildResult child = testsupport::RunInChild([] {
        VQRBeakpad::Setup();
        struct sigaction current {};
        ::sigaction(SIGSEGV, nullptr, &current);
        ::_exit(current.sa_handler == SIG_DFL ? 0 : 1);
    });

    ASSERT_TRUE(WIFEXITED(child.status)) << "exit status " << child.status;
    EXPECT_EQ(WEXITSTATUS(child.status), 0) << "a handler was installed";
}

// The callback called directly, as from the signal handler, then the main thread's next frame.
class BeakpadDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        VQRBeakpad::ResetForTests();
        VQRReporter::SetScriptSide(script.side());
    }
    void TearDown() override { VQRBeakpad::ResetForTests(); }

    engine::World world;
    reportertest::FakeScriptSide script;
    reportertest::ReporterScope scope;
};

TEST_F(BeakpadDeliveryTest, TheNextDeliveryReportsTheCrashLineThenTheCrash) {
    struct Case {
        std::int32_t success;
        const char* line;
    };
    for (const Case c : {Case{1, "crash -- path: /data/Crashes/crash-7-0.dmp, success:1"},
                         Case{0, "crash -- path: /data/Crashes/crash-7-0.dmp, success:0"}}) {
        SCOPED_TRACE(c.line);
        script.calls.clear();

        VQRBeakpad::CallBack(nullptr, c.success, "/data/Crashes/crash-7-0.dmp");
        EXPECT_TRUE(script.calls.empty()) << "the signal-time half entered the interpreter";

        VQRReporter::DeliverPending();
        ASSERT_EQ(script.calls.size(), 2u);
        EXPECT_EQ(script.calls[0].global, kErrorHandler);
        EXPECT_EQ(script.calls[0].args[0], VQRReporter::FrameworkErrorPrefix);
        EXPECT_NE(script.calls[0].args[1].find("[Beakpad]"), std::string::npos) << script.calls[0].args[1];
        EXPECT_NE(script.calls[0].args[1].find(c.line), std::string::npos) << script.calls[0].args[1];
        EXPECT_EQ(script.calls[1], (HandlerCall{kCrashHandler, {"/data/Crashes/crash-7-0.dmp", "main stack"}}));

        VQRReporter::DeliverPending();
        EXPECT_EQ(script.calls.size(), 2u) << "the crash was reported twice";
    }
}

TEST_F(BeakpadDeliveryTest, AnOverlongPathIsCutNotOverflowed) {
    const std::string path = "/" + std::string(4200, 'p') + ".dmp";
    VQRBeakpad::CallBack(nullptr, 1, path.c_str());
    VQRReporter::DeliverPending();

    ASSERT_EQ(script.calls.size(), 2u);
    const std::string& reported = script.calls[1].args[0];
    EXPECT_LT(reported.size(), path.size());
    EXPECT_TRUE(path.starts_with(reported));
}

}  // namespace
