/*
 * Exercises the path from JavaRuntime::Call to the installed Java layer and the log text built for
 * each call. Tests either install a layer, such as a strict fake with declared answers, or install
 * nothing and use what the runtime then supplies. Both the installed layer and the quit request
 * are process-wide, so the fixture resets them after each test. A separate parameterized suite
 * feeds hand-built JavaCall records to DescribeCall and needs no runtime at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/java/HeadlessJavaLayer.h"
#include "engine/java/JavaCall.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaPlayer.h"
#include "engine/java/JavaRuntime.h"
#include "engine/services/Application.h"
#include "engine/services/SystemInfo.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/StrictJavaLayer.h"

namespace {

using namespace engine::java;

class JavaRuntimeTest : public ::testing::Test {
protected:
    // Runs even when an assertion has ended the test early, so a fake layer or a pending quit
    // request can't leak into the next test.
    ~JavaRuntimeTest() override {
        JavaRuntime::Install(nullptr);
        engine::Application::ClearQuitRequest();
    }

    // Reads the static field through whichever layer is current, so a test that installs its own
    // layer must do so before calling this.
    static JavaObjectRef headlessActivity() {
        JavaLayer& layer = JavaRuntime::Layer();
        return layer.GetStaticObjectField(layer.FindClass(kPlayerClass), kCurrentActivityField);
    }
};

TEST_F(JavaRuntimeTest, NullTargetIsAJavaException) {
    EXPECT_THROW(JavaRuntime::Call(JavaObjectRef{}, "login", JavaType::Void, {}), JavaException);
}

TEST_F(JavaRuntimeTest, ResultOfAnotherTypeIsAJavaException) {
    auto fake = std::make_shared<testsupport::StrictJavaLayer>();
    fake->Declare("getLang", {}, JavaType::String);
    // The method is declared to return a String but answers with an int32, so the call itself
    // succeeds and only the type of its result is wrong.
    fake->AnswerWith("getLang", JavaValue(std::int32_t{3}));
    JavaRuntime::Install(fake);
    EXPECT_THROW(JavaRuntime::Call(fake->activity(), "getLang", JavaType::String, {}), JavaException);
}

TEST_F(JavaRuntimeTest, HeadlessLayerAnswersZeroValuesAndAFewDeviceFacts) {
    const JavaObjectRef activity = headlessActivity();
    ASSERT_FALSE(activity.IsNull());
    const JavaValue path[] = {std::string("x.lang")};
    EXPECT_EQ(JavaRuntime::Call(activity, "getKeyboardHeight", JavaType::Int, {}), JavaValue(std::int32_t{0}));
    EXPECT_EQ(JavaRuntime::Call(activity, "getDiskFreeSize", JavaType::Long, {}), JavaValue(std::int64_t{0}));
    EXPECT_EQ(JavaRuntime::Call(activity, "hasVibrator", JavaType::Bool, {}), JavaValue(false));
    EXPECT_EQ(JavaRuntime::Call(activity, "getScreenShot", JavaType::ByteArray, {}), JavaValue(std::vector<std::uint8_t>{}));
    EXPECT_EQ(JavaRuntime::Call(activity, "readSdcardFile", JavaType::String, path), JavaValue(std::string()));
    EXPECT_EQ(JavaRuntime::Call(activity, "getLang", JavaType::String, {}), JavaValue(std::string("en_US")));
    EXPECT_EQ(JavaRuntime::Call(activity, "getDeviceID", JavaType::String, {}),
              JavaValue(engine::SystemInfo::deviceUniqueIdentifier));
    // Checked before quitGame so that the later EXPECT_TRUE proves the call raised the request.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    JavaRuntime::Call(activity, "quitGame", JavaType::Void, {});
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(JavaRuntimeTest, HeadlessLayerLogsEachCallOnceAndKeepsARecentHistory) {
    auto headless = std::make_shared<HeadlessJavaLayer>();
    JavaRuntime::Install(headless);
    const JavaObjectRef activity = headlessActivity();
    // Created after the activity lookup, so the count of one message covers the accountLogin call
    // alone.
    testsupport::EngineLogCapture log;
    const JavaValue args[] = {std::string("a@b.c"), std::string("hunter2")};
    JavaRuntime::Call(activity, "accountLogin", JavaType::Void, args);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].type, engine::LogType::Log);
    EXPECT_EQ(log.messages()[0].condition, "[Java] " + activity.className + "#accountLogin(\"a@b.c\", ***)");

    // With accountLogin this makes kHistory + 6 calls in all, so the six oldest must have been
    // dropped for the size to stay at kHistory.
    for (size_t i = 0; i < HeadlessJavaLayer::kHistory + 5; ++i) JavaRuntime::Call(activity, "markSceneFin", JavaType::Void, {});
    const std::vector<JavaCall> calls = headless->calls();
    ASSERT_EQ(calls.size(), HeadlessJavaLayer::kHistory);
    EXPECT_EQ(calls.back().method, "markSceneFin");
}

struct Description {
    const char* name;
    JavaCall call;
    std::string expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const Description& d, std::ostream* os) { *os << d.name; }
};

class CallDescription : public ::testing::TestWithParam<Description> {};

TEST_P(CallDescription, IsOneLineWithSecretsMaskedAndLongTextsCut) {
    EXPECT_EQ(DescribeCall(GetParam().call), GetParam().expected);
}

// 119 one-byte letters, a two-byte UTF-8 character and four more bytes make 125. A cut after 120
// bytes would split that character, so the expected text stops at 119.
const std::string kLong = std::string(119, 'a') + "\xc3\xa9" + "tail";

// The last argument turns each name into a test name suffix, so names must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallDescription,
    ::testing::Values(
        Description{"NoArguments", {"Activity", "login", {}, JavaType::Void, false}, "Activity#login()"},
        Description{"EveryArgumentType",
                    {"Activity", "m",
                     {std::int32_t{1}, true, std::int64_t{2}, 0.5f, 1.25, std::string("t"),
                      std::vector<std::int64_t>{3, 4}, std::vector<std::int32_t>{5}},
                     JavaType::Void, false},
                    "Activity#m(1, true, 2, 0.5, 1.25, \"t\", [3,4], [5])"},
        Description{"StaticCall", {"com.x.Manager", "Cancel", {std::int32_t{7}}, JavaType::Void, true},
                    "com.x.Manager.Cancel(7)"},
        Description{"PasswordsOfTheBinding",
                    {"A", "anonyUpgrade", {std::string("e"), std::string("p1"), std::string("p2")}, JavaType::Void, false},
                    "A#anonyUpgrade(\"e\", ***, ***)"},
        Description{"SecretJsonMembers",
                    {"A", "tracking",
                     {std::string(R"({"token":"abc","n":{"Receipt":"r","ok":1},"password":"x"})")}, JavaType::Void, false},
                    R"(A#tracking("{"token":"***","n":{"Receipt":"***","ok":1},"password":"***"}"))"},
        Description{"EscapedJson", {"A", "callNative", {std::string("%7B%22accessToken%22%3A%22abc%22%7D")}, JavaType::Void, false},
                    R"(A#callNative("{"accessToken":"***"}"))"},
        Description{"LongTextCutOnACharacter", {"A", "logEvent", {kLong}, JavaType::Void, false},
                    "A#logEvent(\"" + std::string(119, 'a') + "...(125 bytes)\")"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
