/*
 * Checks the path between Lua scripts and the Java side in both directions: script calls that
 * reach the Java fake, and Java messages that come back to script callbacks. A message is queued
 * when sent and reaches its callback at the next frame, so tests send, run a frame and then read
 * the Lua globals. Errors raised in Java or in a callback do not stop the script run or the frame;
 * they end up in Reports(), which tests compare with the number of errors they provoke. Further
 * tests cover the chat texture, pause notifications and the utility class.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/services/Clipboard.h"
#include "platform/VQRNotification.h"
#include "tests/platform/lua/PlatformScripts.h"
#include "tests/support/EncodedImages.h"
#include "tests/support/EngineLogCapture.h"

namespace {

using engine::java::JavaMessages;
using platformtest::JavaType;
using platformtest::JavaValue;

class PlatformScriptsTest : public platformtest::PlatformLuaTest {
protected:
    // Only queues the message, addressed to the SDK's object as the Java layer would do it.
    // Nothing reaches Lua until the test runs Frames(1).
    void Reply(const char* receiver, const std::string& text) {
        JavaMessages::Send(VQRSDK::kObjectName, receiver, text);
    }
};

// A reply with quotes, escapes, a NUL-free multibyte text and a long member reaches Lua as sent.
const std::string kReply = R"({"code":0,"user":"J\u00f6rg \"the\" 1st","nick":"Jörg","token":")" + std::string(500, 't') + "\"}";

TEST_F(PlatformScriptsTest, LoginIsRecordedAndItsReplyReachesTheScriptUnchanged) {
    java->Declare("fbLogin", {});
    java->ReplyOn("fbLogin", VQRSDK::kObjectName, "BeCallFunc", kReply);
    // Forgets the calls made during setup, since the test compares the whole list of recorded
    // methods with a single "fbLogin".
    java->ClearCalls();
    ASSERT_TRUE(Run(R"(
        VQRSDK.Instance.onSdkCallback = function(text) replies = (replies or 0) + 1; reply = text end
        VQRSDK.Instance:Login(1)
        before = reply
    )"));
    EXPECT_EQ(java->methods(), std::vector<std::string>{"fbLogin"});
    Frames(1);
    // The script copied reply into before right after Login returned. It is still nil there
    // although the fake had its answer ready, which shows that the callback does not run inside
    // the Login call.
    EXPECT_TRUE(scripts.IsNil("before")) << "the reply waits for the frame point";
    EXPECT_EQ(Global<std::string>("reply"), kReply);
    EXPECT_EQ(Global<int>("replies"), 1);
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(PlatformScriptsTest, OpCodeCallbacksFromScriptsWithAndWithoutSelf) {
    // Registers one callback with an owner table and one without. With SdkCallback(function,
    // owner) the owner arrives as self, so got20 starts with owner.name, "diag". The plain
    // function gets the text as its first argument.
    ASSERT_TRUE(Run(R"(
        local owner = { name = "diag" }
        VQRSDK.Instance:AddSdkCallback(20, VQRSDK.SdkCallback(function(self, text) got20 = self.name .. text end, owner))
        VQRSDK.Instance:AddSdkCallback(-1, function(text) gotNone = text end)
    )"));
    Reply("BeCallFunc2", R"({"opCode":20})");
    // Text from which no opCode can be read goes to the callback registered under -1, not to the
    // one for 20.
    Reply("BeCallFunc2", "not json");
    Frames(1);
    EXPECT_EQ(Global<std::string>("got20"), R"(diag{"opCode":20})");
    EXPECT_EQ(Global<std::string>("gotNone"), "not json");
}

TEST_F(PlatformScriptsTest, JavaFailureReachesTheScriptsErrorHandler) {
    java->Declare("googleLogin", {});
    java->Throw("googleLogin", "services unavailable");
    ASSERT_TRUE(Run(R"(
        VQRSDK.Instance:Login(2)
        after = true
    )"));
    EXPECT_EQ(Global<bool>("after"), true) << "the script goes on";
    // The Java exception becomes one report and Login returns normally, so the script's next
    // statement still sets after.
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("services unavailable"), std::string::npos) << Reports()[0];
}

TEST_F(PlatformScriptsTest, MissingActivityReachesTheScriptsErrorHandler) {
    java->Declare("getDeviceID", {}, JavaType::String);
    java->RemoveActivity();
    Sdk().Reset();
    ASSERT_TRUE(Run("id = VQRSDK.Instance:GetDeviceID()"));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("NullPointerException"), std::string::npos) << Reports()[0];
    // A call that fails in Java yields nil to the script, and Run itself still succeeds.
    EXPECT_TRUE(scripts.IsNil("id"));
}

TEST_F(PlatformScriptsTest, UndeclaredSignatureIsAReportedError) {
    // Declares a String parameter while the script passes the number 2. The fake looks methods up
    // by name and argument types, so the error names the signature that was asked for,
    // tpBind(int).
    java->Declare("tpBind", {JavaType::String});
    ASSERT_TRUE(Run("VQRSDK.Instance:TpBind(2)"));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("NoSuchMethodError: tpBind(int)"), std::string::npos) << Reports()[0];
}

TEST_F(PlatformScriptsTest, CallbackThatRaisesIsReportedAndTheFrameGoesOn) {
    ASSERT_TRUE(Run(R"(
        VQRSDK.Instance.onSdkCallback = function(text)
            if text == "bad" then error("callback broke") end
            good = text
        end
    )"));
    // Both messages are delivered in the same frame. The error raised for "bad" must not keep
    // "fine" from reaching the callback.
    Reply("BeCallFunc", "bad");
    Reply("BeCallFunc", "fine");
    Frames(1);
    EXPECT_EQ(Global<std::string>("good"), "fine");
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("callback broke"), std::string::npos) << Reports()[0];
    // Frames after the failed callback must run through as well.
    Frames(2);
}

TEST_F(PlatformScriptsTest, ChatTextureIsReadAndWritten) {
    ASSERT_TRUE(Run(R"(
        local sdk = VQRSDK.Instance
        size = sdk.chatTexture.width .. "x" .. sdk.chatTexture.height .. " " .. sdk.chatTexture.name
        sdk.chatTexture = nil
        cleared = sdk.chatTexture == nil
    )"));
    // The SDK starts out with a 2x2 texture of its own, which a script can read and also replace
    // with nil.
    EXPECT_EQ(Global<std::string>("size"), "2x2 ChatTexture");
    EXPECT_EQ(Global<bool>("cleared"), true);
    EXPECT_EQ(Sdk().chatTexture, nullptr);
}

TEST_F(PlatformScriptsTest, ScreenshotIsDecodedIntoTheChatTexture) {
    // Two rows of three RGB pixels, 3 * 2 * 3 = 18 bytes. The values in the second row all differ,
    // so a flipped row order or swapped channels would show in the comparison.
    const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    java->Declare("getScreenShot", {}, JavaType::ByteArray);
    java->AnswerWith("getScreenShot", JavaValue(testsupport::EncodePng(3, 2, 3, rgb)));
    ASSERT_TRUE(Run(R"(
        local sdk = VQRSDK.Instance
        local before = sdk.chatTexture
        local shot = sdk:GetScreenShot()
        same = shot == before and shot == sdk.chatTexture
        size = shot.width .. "x" .. shot.height
    )"));
    EXPECT_TRUE(Reports().empty()) << Reports().front();
    // The image is decoded into the existing texture object: the script holds the same object
    // before and after, while its size goes from 2x2 to 3x2. References taken earlier therefore
    // see the new picture.
    EXPECT_EQ(Global<bool>("same"), true);
    EXPECT_EQ(Global<std::string>("size"), "3x2");
    EXPECT_EQ(Sdk().chatTexture->bytes(), rgb) << "24-bit RGB, rows from the top";
}

TEST_F(PlatformScriptsTest, ScreenshotThatIsNoImageGivesNilAndKeepsTheTexture) {
    java->Declare("getScreenShot", {}, JavaType::ByteArray);
    // Begins like a PNG but ends after seven bytes, so decoding has to fail.
    java->AnswerWith("getScreenShot", JavaValue(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3}));
    testsupport::EngineLogCapture log;
    ASSERT_TRUE(Run("shot = VQRSDK.Instance:GetScreenShot()"));
    EXPECT_TRUE(scripts.IsNil("shot"));
    EXPECT_EQ(Sdk().chatTexture->width(), 2);
    // The old 2x2 RGB picture is still there: 2 * 2 * 3 = 12 bytes. The failure shows as nil in
    // the script and one warning in the engine log.
    EXPECT_EQ(Sdk().chatTexture->bytes().size(), 12u);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1u);
}

TEST_F(PlatformScriptsTest, NotificationPauseCallbackFromScripts) {
    // The component must exist before the script runs, because the script reaches it through
    // VQRNotification.Instance.
    engine::GameObject::Create("VQRNotification")->AddComponent<VQRNotification>();
    ASSERT_TRUE(Run(R"(
        states = ""
        VQRNotification.Instance.onAppPause = VQRNotification.NotifyCallback(function(paused)
            states = states .. tostring(paused) .. ";"
        end)
    )"));
    world.SetApplicationPause(true);
    world.SetApplicationPause(false);
    // No frame is run in between: unlike the Java messages, the pause callback is called from
    // within SetApplicationPause.
    EXPECT_EQ(Global<std::string>("states"), "true;false;");
}

TEST_F(PlatformScriptsTest, DeviceHelpersOfTheUtilityClass) {
    java->ClearCalls();
    ASSERT_TRUE(Run(R"(
        first = VQRUtils.IsFirstStart
        VQRUtils.LogGameLoginEvent("from script", 20)
        escaped = VQRUtils.EscapeDataString("a b/\195\169")
        empty = VQRUtils.EscapeDataString(nil)
        wide = VQRUtils.Is64Bit() and not VQRUtils.Is32Bit() and not VQRUtils.IsIPhoneX()
        VQRUtils.CopyToClipboard("copied")
        stamp = VQRUtils.TimeStamp()
        ticks = VQRUtils.GetNowTicks()
    )"));
    EXPECT_TRUE(Reports().empty()) << Reports().front();
    EXPECT_EQ(Global<bool>("first"), true);
    // Of all the helpers in the script, only the login event makes a Java call.
    ASSERT_EQ(java->calls().size(), 1u);
    EXPECT_EQ(java->calls()[0].args[0], JavaValue(std::string("from script")));
    EXPECT_EQ(java->calls()[0].args[1], JavaValue(20));
    // The Lua escapes \195\169 are the two UTF-8 bytes of one accented letter, and each byte is
    // escaped separately. The slash is escaped too, as the function is meant for a part of a URL
    // and not a whole one.
    EXPECT_EQ(Global<std::string>("escaped"), "a%20b%2F%C3%A9");
    EXPECT_EQ(Global<std::string>("empty"), "");
    EXPECT_EQ(Global<bool>("wide"), true);
    EXPECT_EQ(engine::Clipboard::systemCopyBuffer, "copied");
    const auto stamp = Global<double>("stamp");
    const auto ticks = Global<std::string>("ticks");
    ASSERT_TRUE(stamp && ticks);
    // The ticks come as a string of milliseconds and the stamp as seconds, so dividing by 1000
    // makes them comparable. The tolerance of one second covers rounding and the time between the
    // two reads.
    EXPECT_NEAR(*stamp, std::stod(*ticks) / 1000, 1.0);
    // The bound is about 1.07 billion seconds, far beyond any uptime.
    EXPECT_GT(*stamp, 2'147'483'647.0 / 2) << "seconds since 1970, not since start";
}

}  // namespace
