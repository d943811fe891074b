/*
 * Checks when a login stage is sent to the Java layer and in what form. The Java fake records
 * calls, and sent() turns them into rows of text, stage and version. The simple form sends the
 * description as it is; the full form sends a JSON record of device facts that ends with the
 * description. The first-run answer and the device facts are kept between calls, so a test that
 * needs another answer has to reset them before it changes the stored version.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/SystemInfo.h"
#include "platform/LoginStages.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/EngineLogCapture.h"

namespace {

using platformtest::JavaValue;

// Compared as a list, so order counts as well as presence. The tests parse with ordered_json for
// that reason; plain nlohmann::json would sort the keys.
const std::vector<std::string> kMemberOrder = {
    "operatingSystem", "processorCount", "processorFrequency", "processorType", "systemMemorySize",
    "graphicsDeviceName", "graphicsDeviceVersion", "graphicsMemorySize", "maxTextureSize", "graphicsShaderLevel",
    "supportsComputeShaders", "platform", "dpi", "stageDesc"};

class LoginEventTest : public platformtest::PlatformTest {
protected:
    LoginEventTest() {
        // Creating the bridge sends an event of its own, so the recorded calls are cleared
        // afterwards and each test starts from an empty list.
        Sdk();
        java->ClearCalls();
        engine::SystemInfo::processorCount = 8;
        engine::Screen::dpi = 401.5f;
    }
    ~LoginEventTest() override {
        // These are static values shared by the tests in the process, so they are put back for
        // whichever test runs next.
        engine::SystemInfo::processorCount = 1;
        engine::Screen::dpi = 320;
    }

    // What each event sent: its text, stage and version.
    std::vector<std::vector<JavaValue>> sent() const {
        std::vector<std::vector<JavaValue>> all;
        // Only arguments are kept, not method names, so any other Java call made by a test would
        // show up here as an event.
        for (const auto& call : java->calls()) all.push_back(call.args);
        return all;
    }
    static nlohmann::ordered_json record(const std::vector<JavaValue>& args) {
        // Works for full events only: the text of a simple one is not JSON, and parse throws on
        // it.
        return nlohmann::ordered_json::parse(std::get<std::string>(args[0]));
    }
    static std::vector<std::string> keys(const nlohmann::ordered_json& object) {
        std::vector<std::string> names;
        for (const auto& [key, value] : object.items()) names.push_back(key);
        return names;
    }
};

struct Form {
    const char* name;
    bool firstRun;
    bool simple;
    friend void PrintTo(const Form& f, std::ostream* os) { *os << f.name; }
};

class LoginEventForms : public LoginEventTest, public ::testing::WithParamInterface<Form> {};

TEST_P(LoginEventForms, SendOnlyInTheFirstRun) {
    const Form& c = GetParam();
    if (!c.firstRun) {
        // The reset comes first because an answer found earlier would be kept and the stored
        // version never looked at.
        VQRUtils::ResetLoginEventsForTests();
        MarkInstalled();
    }
    testsupport::EngineLogCapture log;
    VQRUtils::LogGameLoginEvent("stage desc", c.simple ? 20 : 21, c.simple);
    const auto events = sent();
    EXPECT_EQ(VQRUtils::IsFirstStart(), c.firstRun);
    if (!c.firstRun) {
        // A later run neither sends nor logs the stage, in both forms.
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(log.messages().empty());
        return;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0][1], JavaValue(c.simple ? 20 : 21));
    EXPECT_EQ(events[0][2], JavaValue(engine::Application::version()));
    const std::string text = std::get<std::string>(events[0][0]);
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages()[0].condition, "LogGameLoginEvent:" + text);
    if (c.simple) {
        // The simple text is not JSON, so the checks below do not apply to it.
        EXPECT_EQ(text, "stage desc");
        return;
    }
    const nlohmann::ordered_json facts = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(keys(facts), kMemberOrder);
    EXPECT_EQ(facts["stageDesc"], "stage desc");
    EXPECT_EQ(facts["processorCount"], 8);
    EXPECT_EQ(facts["platform"], "Android");
    // 401.5 has an exact binary form, so going from float through JSON to double loses nothing.
    EXPECT_DOUBLE_EQ(facts["dpi"].get<double>(), 401.5);
    // The member is the number 0; a JSON false would not compare equal to it.
    EXPECT_EQ(facts["supportsComputeShaders"], 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginEventForms,
                         ::testing::Values(Form{"FirstRunSimple", true, true}, Form{"FirstRunFull", true, false},
                                           Form{"LaterRunSimple", false, true}, Form{"LaterRunFull", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginEventTest, DeviceFactsAreTakenOnceAndTheDescriptionReplaced) {
    VQRUtils::LogGameLoginEvent("first", 1, false);
    // The change falls between two full events: the later record must still say 8, which shows
    // that the facts are not read again.
    engine::SystemInfo::processorCount = 2;
    // Without the third argument the simple form is sent, as the check of events[1] shows.
    VQRUtils::LogGameLoginEvent("plain", 2);
    VQRUtils::LogGameLoginEvent("second", 3, false);
    const auto events = sent();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(record(events[0])["stageDesc"], "first");
    EXPECT_EQ(events[1][0], JavaValue(std::string("plain")));
    const nlohmann::ordered_json again = record(events[2]);
    EXPECT_EQ(again["stageDesc"], "second");
    EXPECT_EQ(again["processorCount"], 8) << "the facts of the first full event are kept";
    // Replacing the description must leave it in its place at the end.
    EXPECT_EQ(keys(again), kMemberOrder);
}

TEST_F(LoginEventTest, FirstRunAnswerIsKeptForTheProcess) {
    EXPECT_TRUE(VQRUtils::IsFirstStart());
    // Storing a version would make a fresh lookup answer "later run", but the answer was already
    // given, so the event below is still sent.
    MarkInstalled();
    EXPECT_TRUE(VQRUtils::IsFirstStart());
    VQRUtils::LogGameLoginEvent("after the version was written", 5);
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(LoginEventTest, DescriptionThatIsNotUtf8StillSendsTheRecord) {
    // The byte 0xFF never occurs in UTF-8, and nlohmann's dump throws on such text by default. The
    // check asks only that a record goes out, not what becomes of the byte.
    VQRUtils::LogGameLoginEvent("bad \xFF text", 1, false);
    const auto events = sent();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(std::get<std::string>(events[0][0]).find("stageDesc"), std::string::npos);
}

TEST_F(LoginEventTest, FrameworkStageThatFailsIsLoggedAndDoesNotRaise) {
    java->Throw("logGameLoginEvent", "tracking down");
    testsupport::EngineLogCapture log;
    // The direct call passes the failure on to its caller, while Report catches it and logs it.
    // The single error counted at the end therefore belongs to Report.
    EXPECT_THROW(VQRUtils::LogGameLoginEvent("script stage", 30), std::exception) << "a script sees the failure";
    loginstages::Report("VQRApp.Run", 2, true);
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
}

TEST_F(LoginEventTest, WithoutTheBridgeAStageIsAnError) {
    // The fixture's constructor created the bridge, so it has to be destroyed to get the state
    // without one.
    engine::Object::Destroy(Sdk().gameObject());
    EXPECT_THROW(VQRUtils::LogGameLoginEvent("x", 1), std::logic_error);
    testsupport::EngineLogCapture log;
    loginstages::Report("x", 1, true);
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
}

TEST_F(LoginEventTest, BridgeReportsItsOwnWakeUp) {
    engine::Object::Destroy(Sdk().gameObject());
    Frames(1);
    VQRUtils::ResetLoginEventsForTests();
    // Built by hand, so that the only recorded call is the one made as the new component wakes up.
    engine::GameObject::Create(VQRSDK::kObjectName)->AddComponent<VQRSDK>();
    const auto events = sent();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0][0], JavaValue(std::string("VQRSDK Awake")));
    EXPECT_EQ(events[0][1], JavaValue(-1));
}

}  // namespace
