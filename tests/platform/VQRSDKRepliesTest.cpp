/*
 * Plays the Java side of the SDK bridge: it sends named text messages to the bridge's object, lets
 * a frame pass and checks which callback or keyboard hook received what. Replies to BeCallFunc2
 * are routed by the opCode in their JSON, with code -1 taking those that carry no usable one,
 * while the plain receivers share a single script callback. The last tests turn to the other
 * direction, calls from the bridge into Java, and show that the bridge takes the activity at Reset
 * and keeps it until the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/java/JavaException.h"
#include "engine/java/JavaPlayer.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/EngineLogCapture.h"

namespace {

using engine::java::JavaMessages;
using platformtest::JavaType;
using platformtest::JavaValue;
using testsupport::StrictJavaLayer;

class VQRSDKReplies : public platformtest::PlatformTest {
protected:
    // Sdk() puts the bridge in place first; clearing afterwards drops whatever calls that caused,
    // so tests can count their own calls from zero.
    VQRSDKReplies() {
        Sdk();
        java->ClearCalls();
    }

    // A callback that notes its code and the text it received.
    VQRSDK::SdkCallback Note(int code) {
        // The code is copied into the callback and is only a label. It need not be the code the
        // callback is registered under, so two callbacks for the same opCode can be told apart.
        return [this, code](const std::string& text) { received.push_back(std::to_string(code) + ":" + text); };
    }
    // Runs one frame after sending, so the message has been handled by the time the test looks at
    // the result.
    void Reply(const char* receiver, const std::string& text) {
        JavaMessages::Send(VQRSDK::kObjectName, receiver, text);
        Frames(1);
    }

    std::vector<std::string> received;
};

struct Routing {
    const char* name;
    // Codes that get a callback before the reply is sent; each callback notes its own code.
    std::vector<int> registered;
    const char* reply;
    int reachedCode;  // 0: dropped
    // Whether the reply must log exactly one warning; otherwise it must log none.
    bool warned;
    friend void PrintTo(const Routing& r, std::ostream* os) { *os << r.name; }
};

class VQRSDKRouting : public VQRSDKReplies, public ::testing::WithParamInterface<Routing> {};

TEST_P(VQRSDKRouting, ReachesTheCallbackOfItsCodeWithTheTextUnchanged) {
    const Routing& c = GetParam();
    for (int code : c.registered) Sdk().AddSdkCallback(code, Note(code));
    // Capturing starts after the callbacks are registered, so the count covers the reply alone.
    testsupport::EngineLogCapture log;
    Reply("BeCallFunc2", c.reply);
    const std::vector<std::string> expected =
        c.reachedCode == 0 ? std::vector<std::string>{} : std::vector<std::string>{std::to_string(c.reachedCode) + ":" + c.reply};
    EXPECT_EQ(received, expected);
    EXPECT_EQ(log.count(engine::LogType::Warning), c.warned ? 1u : 0u);
}

// Code -1 stands in only when no opCode can be read: a valid but unregistered 20 is dropped even
// though -1 is registered. A missing opCode is silent, while text that is not JSON or an opCode
// that is not an int is logged. 4294967316 is 2^32 + 20, so cutting it to 32 bits would give 20;
// the case expects -1 and a warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, VQRSDKRouting,
    ::testing::Values(Routing{"RegisteredCode", {20, 21, -1}, R"({"opCode":20,"res":"ok \u00e9"})", 20, false},
                      Routing{"OtherRegisteredCode", {20, 21}, R"({"res":1,"opCode":21})", 21, false},
                      Routing{"UnregisteredCodeIsDropped", {21, -1}, R"({"opCode":20})", 0, false},
                      Routing{"NoOpCodeGoesToMinusOne", {20, -1}, R"({"res":1})", -1, false},
                      Routing{"NoOpCodeAndNoMinusOneIsDropped", {20}, R"({"res":1})", 0, false},
                      Routing{"ArrayCountsAsNoOpCode", {-1}, "[20]", -1, false},
                      Routing{"NotJsonIsLoggedAndHasNoOpCode", {20, -1}, "opCode=20", -1, true},
                      Routing{"TextOpCodeIsLogged", {20, -1}, R"({"opCode":"20"})", -1, true},
                      Routing{"FractionalOpCodeIsLogged", {20, -1}, R"({"opCode":20.5})", -1, true},
                      Routing{"OpCodeBeyondIntIsLogged", {-1}, R"({"opCode":4294967316})", -1, true},
                      Routing{"NegativeOpCode", {-5}, R"({"opCode":-5})", -5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The labels 1 to 4 show which registration answered. Two replies reach label 1, the replacement
// takes the third, and nothing arrives after the removals, which leaves three entries.
TEST_F(VQRSDKReplies, CallbackStaysUntilReplacedOrRemoved) {
    Sdk().AddSdkCallback(20, Note(1));
    Reply("BeCallFunc2", R"({"opCode":20})");
    Reply("BeCallFunc2", R"({"opCode":20})");
    Sdk().AddSdkCallback(20, Note(2));
    Reply("BeCallFunc2", R"({"opCode":20})");
    Sdk().RemoveSdkCallback(20);
    // Code 99 was never registered; removing it must do nothing.
    Sdk().RemoveSdkCallback(99);
    Reply("BeCallFunc2", R"({"opCode":20})");
    Sdk().AddSdkCallback(21, Note(3));
    Sdk().AddSdkCallback(22, Note(4));
    Sdk().RemoveAllSdkCallback();
    Reply("BeCallFunc2", R"({"opCode":21})");
    Reply("BeCallFunc2", R"({"opCode":22})");
    EXPECT_EQ(received, (std::vector<std::string>{R"(1:{"opCode":20})", R"(1:{"opCode":20})", R"(2:{"opCode":20})"}));
}

// The callback empties the registry that holds it and then still uses its captured pointer. The
// bridge therefore has to keep the function alive until the call returns, even when its entry is
// gone. The second reply finds no callback.
TEST_F(VQRSDKReplies, CallbackMayRemoveItselfWhileItRuns) {
    Sdk().AddSdkCallback(20, [this](const std::string& text) {
        Sdk().RemoveAllSdkCallback();
        received.push_back(text);
    });
    Reply("BeCallFunc2", R"({"opCode":20})");
    Reply("BeCallFunc2", R"({"opCode":20})");
    EXPECT_EQ(received, (std::vector<std::string>{R"({"opCode":20})"}));
}

// Reset has to clear both kinds of callback, those registered by code and the single script
// callback, so replies are sent to both receivers. Registering 21 again afterwards shows that the
// bridge still works.
TEST_F(VQRSDKReplies, ResetForgetsEveryCallbackUntilRegisteredAgain) {
    Sdk().AddSdkCallback(20, Note(20));
    Sdk().AddSdkCallback(21, Note(21));
    Sdk().onSdkCallback = Note(0);
    Sdk().Reset();
    EXPECT_TRUE(Sdk().onSdkCallbacks.empty());
    EXPECT_FALSE(Sdk().onSdkCallback);
    Reply("BeCallFunc2", R"({"opCode":20})");
    Reply("BeCallFunc2", R"({"opCode":21})");
    Reply("BeCallFunc", "x");
    EXPECT_TRUE(received.empty());
    Sdk().AddSdkCallback(21, Note(21));
    Reply("BeCallFunc2", R"({"opCode":21})");
    EXPECT_EQ(received, (std::vector<std::string>{R"(21:{"opCode":21})"}));
}

TEST_F(VQRSDKReplies, ScriptCallbackTakesBothPlainReceivers) {
    Reply("BeCallFunc", "dropped while no callback is set");
    Sdk().onSdkCallback = Note(0);
    Reply("BeCallFunc", "a");
    Reply("ChatCallFunc", "b");
    // A coded reply never falls through to the script callback: with nothing registered for code 0
    // or -1 it is dropped, although the script callback is set.
    Reply("BeCallFunc2", R"({"opCode":0})");
    EXPECT_EQ(received, (std::vector<std::string>{"0:a", "0:b"}));
}

// The diagnosis calls register first, so a reply sent while the Java call runs, or from another
// thread before it returns, still finds its callback.
struct EarlyReply {
    const char* name;
    StrictJavaLayer::ReplyFrom from;
    friend void PrintTo(const EarlyReply& e, std::ostream* os) { *os << e.name; }
};

class VQRSDKEarlyReply : public VQRSDKReplies, public ::testing::WithParamInterface<EarlyReply> {};

TEST_P(VQRSDKEarlyReply, ReachesTheDiagnosisCallbacks) {
    java->Declare("getPingRes2", {JavaType::String, JavaType::Bool});
    java->Declare("upLoadGameLogFile2", {JavaType::String, JavaType::String});
    // The fake layer sends this reply as part of the Java call itself, so the callback has to be
    // registered before the call is made, not after it returns.
    java->ReplyOn("getPingRes2", VQRSDK::kObjectName, "BeCallFunc2", R"({"opCode":20,"ping":12})", GetParam().from);
    java->ReplyOn("upLoadGameLogFile2", VQRSDK::kObjectName, "BeCallFunc2", R"({"opCode":21,"up":true})", GetParam().from);
    Sdk().GetPingRes2(20, "a.example;b.example", false, Note(20));
    Sdk().UpLoadGameLogFile2(21, "p1", "Logs/game_1.log", Note(21));
    // Waits until the reply threads have sent their messages; only then is one frame enough to
    // deliver both.
    java->JoinReplyThreads();
    Frames(1);
    // Replies from other threads may arrive in either order, so the list is sorted before it is
    // compared.
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, (std::vector<std::string>{R"(20:{"opCode":20,"ping":12})", R"(21:{"opCode":21,"up":true})"}));
    const auto calls = java->calls();
    ASSERT_EQ(calls.size(), 2u);
    // The operation code is not among the Java arguments; it serves only to register the callback
    // on this side.
    EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{std::string("a.example;b.example"), false}));
    EXPECT_EQ(calls[1].args, (std::vector<JavaValue>{std::string("p1"), std::string("Logs/game_1.log")}));
}

INSTANTIATE_TEST_SUITE_P(Cases, VQRSDKEarlyReply,
                         ::testing::Values(EarlyReply{"DuringTheCall", StrictJavaLayer::ReplyFrom::DuringCall},
                                           EarlyReply{"FromAnotherThread", StrictJavaLayer::ReplyFrom::OtherThread}),
                         [](const auto& info) { return std::string(info.param.name); });

// What each keyboard receiver hands to the keyboard model.
struct KeyboardMessage {
    const char* name;
    const char* receiver;
    const char* text;
    const char* handed;  // empty: nothing handed on
    friend void PrintTo(const KeyboardMessage& k, std::ostream* os) { *os << k.name; }
};

// Replaces the keyboard hooks with ones that write down their name and argument as a line of text,
// so a whole delivery can be compared as one string.
class VQRSDKKeyboard : public VQRSDKReplies, public ::testing::WithParamInterface<KeyboardMessage> {
protected:
    VQRSDKKeyboard() {
        KeyboardMessages::deleteSurroundingText = [this](int before, int after) {
            note("delete " + std::to_string(before) + " " + std::to_string(after));
        };
        KeyboardMessages::commitText = [this](const std::string& t) { note("commit " + t); };
        KeyboardMessages::composingTextEvent = [this](const std::string& t) { note("compose " + t); };
        KeyboardMessages::finishComposingTextEvent = [this] { note("finish"); };
        KeyboardMessages::setComposingLength = [this](int n) { note("region " + std::to_string(n)); };
        KeyboardMessages::setVisible = [this](bool v) { note(v ? "visible" : "hidden"); };
    }
    void note(std::string what) { handed.push_back(std::move(what)); }
    std::vector<std::string> handed;
};

TEST_P(VQRSDKKeyboard, HandsTheMessageToTheModel) {
    const KeyboardMessage& c = GetParam();
    testsupport::EngineLogCapture log;
    Reply(c.receiver, c.text);
    // The comparison covers the whole list, so a message handed on twice fails just as one that is
    // lost.
    EXPECT_EQ(handed, std::string(c.handed).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.handed});
    EXPECT_EQ(log.count(engine::LogType::Warning), 0u) << "every keyboard receiver exists";
}

// "3:0" is cut at the colon into 3 before and 0 after the caret. A half that is no number counts
// as 0 and the other half is kept, so "x:2" gives 0 and 2, but without a colon the whole message
// is ignored. Visibility compares the exact text, so "True" hides the keyboard.
INSTANTIATE_TEST_SUITE_P(
    Cases, VQRSDKKeyboard,
    ::testing::Values(KeyboardMessage{"DeleteBeforeAndAfter", "DeleteSurroundingText", "3:0", "delete 3 0"},
                      KeyboardMessage{"DeleteBeforeNotANumber", "DeleteSurroundingText", "x:2", "delete 0 2"},
                      KeyboardMessage{"DeleteBothNotNumbers", "DeleteSurroundingText", ":", "delete 0 0"},
                      KeyboardMessage{"DeleteWithoutColonIsIgnored", "DeleteSurroundingText", "3", ""},
                      KeyboardMessage{"Commit", "KeyboardCommitText", "h\xc3\xa9", "commit h\xc3\xa9"},
                      KeyboardMessage{"Compose", "ComposingTextEvent", "ab", "compose ab"},
                      KeyboardMessage{"FinishIgnoresItsText", "FinishComposingTextEvent", "zz", "finish"},
                      KeyboardMessage{"Region", "ComposingRegionEvent", "4", "region 4"},
                      KeyboardMessage{"RegionNotANumber", "ComposingRegionEvent", "four", "region 0"},
                      KeyboardMessage{"Visible", "KeyboardVisiabilityChanged", "true", "visible"},
                      KeyboardMessage{"HiddenByOtherText", "KeyboardVisiabilityChanged", "True", "hidden"},
                      KeyboardMessage{"Hidden", "KeyboardVisiabilityChanged", "false", "hidden"}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the plain fixture, which sets no keyboard hooks. The text "1:1" is well formed for the
// delete receiver, so that message gets past the parsing and reaches the point where a hook would
// be called. Passing means that none of the six receivers throws.
TEST_F(VQRSDKReplies, KeyboardMessagesWithoutAModelAreDropped) {
    for (const char* receiver : {"DeleteSurroundingText", "KeyboardCommitText", "ComposingTextEvent",
                                 "FinishComposingTextEvent", "ComposingRegionEvent", "KeyboardVisiabilityChanged"}) {
        Reply(receiver, "1:1");
    }
    SUCCEED();
}

// The bridge does not look for the activity at each call. Reset while it is missing leaves the
// bridge without one, putting an activity back changes nothing, and only the second Reset takes
// it.
TEST_F(VQRSDKReplies, MissingActivityFailsEveryCallUntilOneIsThere) {
    java->Declare("login", {});
    java->RemoveActivity();
    Sdk().Reset();
    EXPECT_THROW(Sdk().Login(0), engine::java::JavaException);
    java->ReplaceActivity();
    EXPECT_THROW(Sdk().Login(0), engine::java::JavaException) << "the bridge keeps the activity it took";
    Sdk().Reset();
    Sdk().Login(0);
    const auto calls = java->calls();
    // Guards back(), which must not be called on an empty list.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().objectId, java->activity().id);
}

TEST_F(VQRSDKReplies, SwappedActivityIsTakenAtReset) {
    java->Declare("login", {});
    // The id is copied now because java->activity() describes the new activity once it has been
    // replaced.
    const std::int64_t first = java->activity().id;
    java->ReplaceActivity();
    Sdk().Login(0);
    Sdk().Reset();
    Sdk().Login(0);
    const auto calls = java->calls();
    // Two entries for two logins also mean that Reset itself adds nothing to the call log.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].objectId, first);
    EXPECT_EQ(calls[1].objectId, java->activity().id);
    EXPECT_NE(first, java->activity().id);
}

// Run is called by the start-up, which must go on whatever the Java side does.
TEST_F(VQRSDKReplies, RunLogsAFailingJavaCallAndReturns) {
    java->Declare("setLanguage", {JavaType::String});
    Sdk().Run();
    const auto calls = java->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{std::string("en_EN")}));

    // From here on the same method fails. Run has to turn the exception into one logged error,
    // whereas Login lets it reach the caller.
    java->Throw("setLanguage", "no SDK yet");
    testsupport::EngineLogCapture log;
    EXPECT_NO_THROW(Sdk().Run());
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
}

// Losing the player class is an error of its own: Reset logs it once and returns, and the failure
// reaches the caller only at the next Java call, as it does with a missing activity.
TEST_F(VQRSDKReplies, MissingPlayerClassIsLoggedAndLeavesNoActivity) {
    java->Declare("login", {});
    java->RemoveClass(engine::java::kPlayerClass);
    testsupport::EngineLogCapture log;
    Sdk().Reset();
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_THROW(Sdk().Login(0), engine::java::JavaException);
}

}  // namespace
