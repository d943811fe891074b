/*
 * Starts crash reporting against a recording SDK and checks which calls reach it. A test picks the
 * dependency status, a component starts the check on the next frame, and a good result sets
 * VQRUtils::FirebaseInited and sends the device id. The VQRUtils calls are passed on only while
 * that flag is set. Flag, SDK record and component state are static, so the fixture clears them
 * before and after a test. The last fixture adds a scheduler and a fake script side to follow a
 * delayed test error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "core/DeviceQueries.h"
#include "core/VQRCo.h"
#include "core/VQRCrashlytics.h"
#include "core/VQRScheduler.h"
#include "core/VQRUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/services/CrashReportingSdk.h"
#include "tests/core/FakeScriptSide.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/WorldTest.h"

// The statuses print as their names in the test list.
namespace engine {
void PrintTo(DependencyStatus status, std::ostream* os) { *os << DependencyStatusName(status); }
}  // namespace engine

namespace {

using engine::CrashReportingSdk;
using engine::DependencyStatus;
using Calls = std::vector<CrashReportingSdk::Call>;

class CrashlyticsTest : public testsupport::WorldTest {
protected:
    // The device id query is replaced by a fixed answer, so the expected SDK call can be written
    // out in full.
    void SetUp() override {
        CrashReportingSdk::ResetForTests();
        VQRCrashlytics::ResetForTests();
        VQRUtils::FirebaseInited = false;
        DeviceQueries::deviceId = [] { return std::string("device-42"); };
    }
    void TearDown() override {
        CrashReportingSdk::ResetForTests();
        VQRCrashlytics::ResetForTests();
        VQRUtils::FirebaseInited = false;
        DeviceQueries::ResetForTests();
        VQRCo::Reset();
    }

    // Starts the component on the first frame and waits for the SDK's worker.
    void startCrashlytics(DependencyStatus status) {
        // The status has to be set before the component's first frame, because the check that
        // reads it starts there. Waiting for the worker afterwards lets callers read the results
        // without a race.
        CrashReportingSdk::SetDependencyStatusForTests(status);
        engine::GameObject::Create("VQRCrashlytics")->AddComponent<VQRCrashlytics>();
        Frames(1);
        CrashReportingSdk::WaitForChecks();
    }

    testsupport::EngineLogCapture capture;
};

// Looks for a part of the text, so a caller need not know what else the logged line carries.
bool logged(const testsupport::EngineLogCapture& capture, engine::LogType type, const std::string& part) {
    for (const auto& message : capture.messages()) {
        if (message.type == type && message.condition.find(part) != std::string::npos) return true;
    }
    return false;
}

void callEveryPassThrough() {
    VQRUtils::SetCrashlyticsPlayerID("player-7");
    VQRUtils::SetCrashlyticsCustomKey("server", "s3");
    VQRUtils::SetCrashlyticsLog("entered the shop");
    VQRUtils::SetCrashlyticsLogException("shop failed");
}

// Comparing vectors makes order count, so this list must follow the order of the calls in
// callEveryPassThrough.
const Calls kEveryPassThrough = {
    {"SetUserId", {"player-7"}},
    {"SetCustomKey", {"server", "s3"}},
    {"Log", {"entered the shop"}},
    {"LogException", {"shop failed"}},
};

TEST_F(CrashlyticsTest, AvailableDependenciesMakeTheSdkReadyWithTheDeviceId) {
    startCrashlytics(DependencyStatus::Available);

    EXPECT_TRUE(VQRUtils::FirebaseInited);
    EXPECT_EQ(CrashReportingSdk::RecordedCalls(), (Calls{{"SetCustomKey", {"device_id", "device-42"}}}));
    EXPECT_TRUE(logged(capture, engine::LogType::Log, "VQRCrashlytics init success"));
    EXPECT_FALSE(logged(capture, engine::LogType::Log, "device-42")) << "the device id reached the log";

    callEveryPassThrough();
    // The device id stays in front because it was recorded during the start, before the four
    // calls.
    Calls expected = {{"SetCustomKey", {"device_id", "device-42"}}};
    expected.insert(expected.end(), kEveryPassThrough.begin(), kEveryPassThrough.end());
    EXPECT_EQ(CrashReportingSdk::RecordedCalls(), expected);
}

class CrashlyticsUnavailableTest : public CrashlyticsTest, public ::testing::WithParamInterface<DependencyStatus> {};

TEST_P(CrashlyticsUnavailableTest, AFailedCheckIsLoggedAndLeavesThePassThroughCallsInert) {
    startCrashlytics(GetParam());

    EXPECT_FALSE(VQRUtils::FirebaseInited);
    // The error has to name the exact status, so that a log tells the unavailable cases apart.
    EXPECT_TRUE(logged(capture, engine::LogType::Error, engine::DependencyStatusName(GetParam())));
    EXPECT_FALSE(logged(capture, engine::LogType::Log, "VQRCrashlytics init success"));

    callEveryPassThrough();
    EXPECT_TRUE(CrashReportingSdk::RecordedCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, CrashlyticsUnavailableTest,
                         ::testing::Values(DependencyStatus::UnavailableDisabled, DependencyStatus::UnavailableMissing,
                                           DependencyStatus::UnavailableOther),
                         [](const auto& info) { return std::string(engine::DependencyStatusName(info.param)); });

TEST_F(CrashlyticsTest, TheCheckRunsOncePerProcess) {
    startCrashlytics(DependencyStatus::Available);
    // Nothing is reset between the two starts, so the second component meets the state left by the
    // first and must not start another check.
    startCrashlytics(DependencyStatus::Available);
    EXPECT_EQ(CrashReportingSdk::DependencyCheckCount(), 1);
}

TEST_F(CrashlyticsTest, PassThroughCallsBeforeTheSdkIsReadyDoNothing) {
    callEveryPassThrough();
    EXPECT_TRUE(CrashReportingSdk::RecordedCalls().empty());

    // Setting the flag by hand is enough to open the calls. No device id is recorded here, because
    // no component ran.
    VQRUtils::FirebaseInited = true;
    callEveryPassThrough();
    EXPECT_EQ(CrashReportingSdk::RecordedCalls(), kEveryPassThrough);
}

class TestErrorTest : public CrashlyticsTest {
protected:
    void SetUp() override {
        // The base set-up runs first and clears the shared state. VQRCo is emptied before the
        // scheduler exists, so the scheduler begins with nothing left over.
        CrashlyticsTest::SetUp();
        VQRCo::Reset();
        engine::GameObject::Create("VQRScheduler")->AddComponent<VQRScheduler>();
        VQRReporter::SetScriptSide(script.side());
    }

    reportertest::FakeScriptSide script;
    reportertest::ReporterScope scope;
};

TEST_F(TestErrorTest, TheTestErrorIsRaisedAfterOneSecondAndReachesHandlerAndSdk) {
    VQRUtils::FirebaseInited = true;
    VQRUtils::TestSendFirebaseError();
    // One second has to fall between frame 45 and frame 55, which holds for a frame time of about
    // 18.2 to 22.2 ms.
    Frames(45);
    EXPECT_TRUE(script.calls.empty()) << "raised before one second";

    Frames(10);
    ASSERT_EQ(script.calls.size(), 1u);
    const auto& args = script.calls[0].args;
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], VQRReporter::FrameworkErrorPrefix);
    // The time in the message differs at each run, so only its shape is matched.
    static const std::regex message(R"(.*[Tt]est.*please ignore \(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\))");
    EXPECT_TRUE(std::regex_match(args[1], message)) << args[1];
    EXPECT_TRUE(args[2].starts_with("stack traceback:\n")) << args[2];
    EXPECT_TRUE(logged(capture, engine::LogType::Exception, args[1]));
    // The SDK must get the same text as the script handler, as one call and without the prefix or
    // the traceback.
    EXPECT_EQ(CrashReportingSdk::RecordedCalls(), (Calls{{"LogException", {args[1]}}}));
}

TEST_F(TestErrorTest, BeforeTheSdkIsReadyTheTestErrorReachesOnlyTheHandler) {
    VQRUtils::TestSendFirebaseError();
    Frames(55);
    EXPECT_EQ(script.calls.size(), 1u);
    EXPECT_TRUE(CrashReportingSdk::RecordedCalls().empty());
}

}  // namespace
