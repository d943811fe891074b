/*
 * Checks the SDK operations that scripts can call, mostly from tables: a row holds the Lua call,
 * the Java method and the arguments Java must receive. One parameterised test covers operations
 * that only send, another covers those whose Java answer returns to the script, and a plain test
 * covers operations that never touch Java. The Java method is declared from the row itself, so a
 * wrong argument type fails just as a wrong value does. A new operation normally needs just a new
 * row, with its values written in the exact C++ type that Java expects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Application.h"
#include "tests/platform/lua/PlatformScripts.h"

namespace {

using platformtest::JavaType;
using platformtest::JavaValue;
using Values = std::vector<JavaValue>;
using Longs = std::vector<std::int64_t>;
using Ints = std::vector<std::int32_t>;

// Keeps the tables short while making the strings real std::string values; a bare literal would be
// a const char*.
std::string S(const char* text) { return text; }

// A script's call of an operation and the one Java call it must make, argument types included:
// the strict fake refuses a call whose types differ from the declaration made from this row.
struct Operation {
    // Becomes the last part of the test's name, so it must be unique within its suite and contain
    // only letters, digits or underscores. This is why one operation tested twice has two names,
    // such as ChangeTopBarHide and ChangeTopBarShow.
    const char* name;
    // The method call alone; the test puts "VQRSDK.Instance:" in front of it.
    const char* script;
    const char* method;
    // Serves twice: its types make up the declared Java signature and its values are the expected
    // arguments. {2, 720} thus declares (int, int), and {std::int64_t{300}, 128} declares (long,
    // int).
    Values args;
    // GoogleTest finds this overload by itself and prints the row's name for a failed case instead
    // of its raw bytes.
    friend void PrintTo(const Operation& o, std::ostream* os) { *os << o.name; }
};

class VQRSDKOperations : public platformtest::PlatformLuaTest, public ::testing::WithParamInterface<Operation> {};

// Declares the method from the row, runs the script line and expects exactly one recorded call
// with that method and those arguments. A type mismatch already shows up as a script report,
// before the recorded calls are compared.
TEST_P(VQRSDKOperations, CallOneJavaMethodWithTypedArguments) {
    const Operation& op = GetParam();
    java->Declare(op.method, engine::java::TypesOf(op.args));
    // Calls made while the fixture was set up must not count towards the single call expected
    // below.
    java->ClearCalls();
    ASSERT_TRUE(Run(std::string("VQRSDK.Instance:") + op.script));
    EXPECT_TRUE(Reports().empty()) << Reports().front();
    const auto calls = java->calls();
    // Has to be an ASSERT, since the lines after it index the first call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, op.method);
    EXPECT_EQ(calls[0].args, op.args);
    // The operations in these tables go to the activity object, not to a static Java method.
    EXPECT_FALSE(calls[0].isStatic);
}

// ChangeTopBar takes a boolean in Lua but sends an int, 1 for true and 0 for false. ShowKeyboard
// has two Java overloads, and the number of arguments in the script picks between them: with four
// it sends an int and three booleans, with none it sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Application, VQRSDKOperations,
    ::testing::Values(Operation{"InitContext", "InitContext()", "initContext", {}},
                      Operation{"SetTargetFrameRate", "SetTargetFrameRate(60)", "setTargetFrameRate", {60}},
                      Operation{"SetQualityLevelAndResolution", "SetQualityLevelAndResolution(2, 720)",
                                "setQualityLevelAndResolution", {2, 720}},
                      Operation{"ChangeTopBarHide", "ChangeTopBar(true)", "changeTopBar", {1}},
                      Operation{"ChangeTopBarShow", "ChangeTopBar(false)", "changeTopBar", {0}},
                      Operation{"QuitGame", "QuitGame()", "quitGame", {}},
                      Operation{"ShowKeyboardTyped", "ShowKeyboard(3, true, false, true)", "showKeyboard",
                                {3, true, false, true}},
                      Operation{"ShowKeyboard", "ShowKeyboard()", "showKeyboard", {}},
                      Operation{"ForceFinishComposing", "ForceFinishComposing()", "forceFinishComposing", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Login chooses the Java method by its number. 1, 2, 3, 6, 7 and 8 have methods of their own,
// while 0, 4 and 5 share the plain "login", which gets no argument telling them apart. Some Java
// names differ from the script's: AccountBind calls anonyUpgrade and DoBeforeSwitch calls
// getTpUserGameInfo.
INSTANTIATE_TEST_SUITE_P(
    Accounts, VQRSDKOperations,
    ::testing::Values(Operation{"Login1", "Login(1)", "fbLogin", {}}, Operation{"Login2", "Login(2)", "googleLogin", {}},
                      Operation{"Login3", "Login(3)", "lineLogin", {}}, Operation{"Login4", "Login(4)", "login", {}},
                      Operation{"Login5", "Login(5)", "login", {}}, Operation{"Login0", "Login(0)", "login", {}},
                      Operation{"Login6", "Login(6)", "twitterLogin", {}}, Operation{"Login7", "Login(7)", "vkLogin", {}},
                      Operation{"Login8", "Login(8)", "amazonLogin", {}},
                      Operation{"AccountLogin", "AccountLogin('a@b.c', 'pw')", "accountLogin", {S("a@b.c"), S("pw")}},
                      Operation{"AccountBind", "AccountBind('a@b.c', 'p1', 'p2')", "anonyUpgrade",
                                {S("a@b.c"), S("p1"), S("p2")}},
                      Operation{"TpBind", "TpBind(2)", "tpBind", {2}}, Operation{"TpUnbind", "TpUnbind(3)", "tpUnbind", {3}},
                      Operation{"GetBindTpType", "GetBindTpType()", "getBindTpType", {}},
                      Operation{"DoBeforeSwitch", "DoBeforeSwitch('fb')", "getTpUserGameInfo", {S("fb")}},
                      Operation{"AfterAutoLogin", "AfterAutoLogin()", "afterAutoLogin", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The arguments keep their order, and the distinct letters would reveal a swap. The amount '0.99'
// stays a string all the way, so no rounding can creep in. buySubscribe starts with a small letter
// in Lua too, and Lua names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Payments, VQRSDKOperations,
    ::testing::Values(Operation{"DoPurchaseWithDefaultMethod", "DoPurchaseWithDefaultMethod('c', 's', 'p', true)",
                                "doPurchaseWithDefaultMethod", {S("c"), S("s"), S("p"), true}},
                      Operation{"DoVerticalPay", "DoVerticalPay('c', 'm', 's', 'p', 'n', '0.99', false)", "doVerticalPay",
                                {S("c"), S("m"), S("s"), S("p"), S("n"), S("0.99"), false}},
                      Operation{"buySubscribe", "buySubscribe('c', 's', 'p')", "buySubscribe", {S("c"), S("s"), S("p")}}),
    [](const auto& info) { return std::string(info.param.name); });

// A Lua number takes the type of the C++ parameter it meets: 2.5 in FbTracking must reach Java as
// a double, 1234 in TrackStart as an int. The JSON text '{}' passes through as an ordinary string.
INSTANTIATE_TEST_SUITE_P(
    Tracking, VQRSDKOperations,
    ::testing::Values(Operation{"Tracking", "Tracking('e', '{}')", "tracking", {S("e"), S("{}")}},
                      Operation{"FbTracking", "FbTracking('e', 2.5, '{}')", "fbTracking", {S("e"), 2.5, S("{}")}},
                      Operation{"AfTracking", "AfTracking('e', '{}')", "afTracking", {S("e"), S("{}")}},
                      Operation{"TrackStart", "TrackStart(1234)", "trackStart", {1234}},
                      Operation{"LogEvent", "LogEvent('x')", "logEvent", {S("x")}},
                      Operation{"LogEventSync", "LogEventSync('x')", "logEventSync", {S("x")}},
                      Operation{"LogGameLoginEvent", "LogGameLoginEvent('i', 7, '2.0')", "logGameLoginEvent",
                                {S("i"), 7, S("2.0")}},
                      Operation{"MarkSceneLoad", "MarkSceneLoad('battle')", "markSceneLoad", {S("battle")}},
                      Operation{"MarkSceneFin", "MarkSceneFin()", "markSceneFin", {}},
                      Operation{"SetAPMPlayerInfo", "SetAPMPlayerInfo('p')", "setAPMPlayerInfo", {S("p")}},
                      Operation{"SetAPMPingUrl", "SetAPMPingUrl('u')", "setAPMPingUrl", {S("u")}}),
    [](const auto& info) { return std::string(info.param.name); });

// CancelPing is the one row here whose Java method has a different name, shutdownPingAction.
// Numbers given as text stay text, as '80' shows, and 'a;b' is passed on whole instead of being
// split at the semicolon.
INSTANTIATE_TEST_SUITE_P(
    Support, VQRSDKOperations,
    ::testing::Values(Operation{"OpenHelperActivity", "OpenHelperActivity(42)", "openHelperActivity", {42}},
                      Operation{"OpenHelperActivityWithTitle", "OpenHelperActivityWithTitle('t')",
                                "openHelperActivityWithTitle", {S("t")}},
                      Operation{"OpenForum", "OpenForum('t', 'u')", "openForum", {S("t"), S("u")}},
                      Operation{"OpenApp", "OpenApp('l', 'u')", "openApp", {S("l"), S("u")}},
                      Operation{"ShowSarvoLikesWindow", "ShowSarvoLikesWindow('u', 'i')", "showSarvoLikesWindow",
                                {S("u"), S("i")}},
                      Operation{"GetPingRes", "GetPingRes('a;b', true)", "getPingRes", {S("a;b"), true}},
                      Operation{"UpLoadGameLogFile", "UpLoadGameLogFile('p', 'l')", "upLoadGameLogFile", {S("p"), S("l")}},
                      Operation{"ReportMessage", "ReportMessage('m')", "reportMessage", {S("m")}},
                      Operation{"ReportMessageWithPingAddress", "ReportMessageWithPingAddress('m', 'h', '80')",
                                "reportMessageWithPingAddress", {S("m"), S("h"), S("80")}},
                      Operation{"CancelPing", "CancelPing()", "shutdownPingAction", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The integer widths matter here. StartLoopVibrator turns its first Lua table into 64-bit values
// and its second into 32-bit ones, and StartSingleVibrator sends a long followed by an int.
// OpenOrCloseVibrator sends its boolean as 1 or 0. RegisterNotification has no Java method of its
// own: it goes through callSDKFunc with the operation's name as first argument.
INSTANTIATE_TEST_SUITE_P(
    Device, VQRSDKOperations,
    ::testing::Values(Operation{"ClearAllNotify", "ClearAllNotify()", "clearAllNotify", {}},
                      Operation{"SetServerNotification", "SetServerNotification('on')", "setServerNotification", {S("on")}},
                      Operation{"RegisterNotification", "RegisterNotification()", "callSDKFunc",
                                {S("registerNotification"), S("")}},
                      Operation{"CheckPermission", "CheckPermission(5, 'camera')", "checkPermission", {5, S("camera")}},
                      Operation{"RequestPermission", "RequestPermission(6, 'mic')", "requestPermission", {6, S("mic")}},
                      Operation{"StartLoopVibrator", "StartLoopVibrator({0, 100, 50}, {0, 255, 0}, 1)", "startLoopVibrator",
                                {Longs{0, 100, 50}, Ints{0, 255, 0}, 1}},
                      Operation{"CancelLoopVibrator", "CancelLoopVibrator()", "cancelLoopVibrator", {}},
                      Operation{"StartSingleVibrator", "StartSingleVibrator(300, 128)", "startSingleVibrator",
                                {std::int64_t{300}, 128}},
                      Operation{"OpenVibrator", "OpenOrCloseVibrator(true)", "openORCloseVibrator", {1}},
                      Operation{"CloseVibrator", "OpenOrCloseVibrator(false)", "openORCloseVibrator", {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// VKShare reorders its arguments: the script passes T, L, M, I, X and Java receives M, T, L, I, X,
// the message first. The other rows keep the script's order. GetScreenShotBytes needs 0.5f,
// because its parameter is a Java float and a double would give another signature.
INSTANTIATE_TEST_SUITE_P(
    Sharing, VQRSDKOperations,
    ::testing::Values(Operation{"FbShare", "FbShare(true, 'h', 't', 'l', 'm', 'i', 'g', 'q', 'p', 'y')", "fbShare",
                                {true, S("h"), S("t"), S("l"), S("m"), S("i"), S("g"), S("q"), S("p"), S("y")}},
                      Operation{"TwitterShare", "TwitterShare('m', 'i', 'g', 'y')", "twitterShare",
                                {S("m"), S("i"), S("g"), S("y")}},
                      Operation{"VKShareMessageFirst", "VKShare('T', 'L', 'M', 'I', 'X')", "vkShare",
                                {S("M"), S("T"), S("L"), S("I"), S("X")}},
                      Operation{"INSShare", "INSShare('i', 'y')", "insShare", {S("i"), S("y")}},
                      Operation{"FacebookPhotoShare", "FacebookPhotoShare('y', 'p', 'h')", "facebookPhotoShare",
                                {S("y"), S("p"), S("h")}},
                      Operation{"ShareTextToOtherApp", "ShareTextToOtherApp('y', 't')", "shareTextToOtherApp",
                                {S("y"), S("t")}},
                      Operation{"DownloadImageToAlbum", "DownloadImageToAlbum('u')", "downloadImageToAlbum", {S("u")}},
                      Operation{"PickupGallery", "PickupGallery()", "pickupGallery", {}},
                      Operation{"GetImageFromAlbum", "GetImageFromAlbum()", "getImageFromAlbum", {}},
                      Operation{"TakePhoto", "TakePhoto()", "takePhoto", {}},
                      Operation{"GetScreenShotBytes", "GetScreenShotBytes(0.5)", "getScreenShotBytes", {0.5f}},
                      Operation{"InitChatSystem", "InitChatSystem(640, 480, 10, 'v2')", "initChatSystem",
                                {640, 480, 10, S("v2")}},
                      Operation{"ShowOrHideChatView", "ShowOrHideChatView(true)", "showOrHideChatView", {true}}),
    [](const auto& info) { return std::string(info.param.name); });

// CallNative percent-encodes its text before sending, so a brace becomes %7B, a quote %22, a colon
// %3A and a space %20. CallSDKFunc sends its text as it is. The three operations after it are
// shortcuts for callSDKFunc with a fixed first argument, and the URL among them goes out
// unescaped. The odd capitals in OpenUrlWIthLoginStatus belong to the Lua name only; the string
// sent to Java is spelled differently.
INSTANTIATE_TEST_SUITE_P(
    Generic, VQRSDKOperations,
    ::testing::Values(Operation{"CallNativeEscapes", "CallNative('{\"a\":\"b c\"}')", "callNative",
                                {S("%7B%22a%22%3A%22b%20c%22%7D")}},
                      Operation{"CallSDKFunc", "CallSDKFunc('share', '{}')", "callSDKFunc", {S("share"), S("{}")}},
                      Operation{"OpenUrlWIthLoginStatus", "OpenUrlWIthLoginStatus('https://x/y')", "callSDKFunc",
                                {S("openUrlWithLoginStatus"), S("https://x/y")}},
                      Operation{"GetPrivacyState", "GetPrivacyState('ads')", "callSDKFunc", {S("getPrivacyState"), S("ads")}},
                      Operation{"ShowPrivacyDialogView", "ShowPrivacyDialogView('ads')", "callSDKFunc",
                                {S("showPrivacyDialogView"), S("ads")}},
                      Operation{"TempFunc", "TempFunc('s')", "tempFunc", {S("s")}}),
    [](const auto& info) { return std::string(info.param.name); });

// For scripts that make several calls in a row and so do not fit the tables.
class VQRSDKScripts : public platformtest::PlatformLuaTest {};

// Operations that make no Java call at all.
TEST_F(VQRSDKScripts, OperationsWithoutAJavaCall) {
    java->ClearCalls();
    // The list of opened URLs is static and outlives a test, so entries left by an earlier one
    // would break the exact comparison below.
    engine::Application::ClearOpenedURLsForTests();
    ASSERT_TRUE(Run(R"(
        local sdk = VQRSDK.Instance
        sdk:restoreSubscription('c', 's', 'p')
        sdk:StartVibrator(100)
        sdk:CallIOSSDKFunc('t', '{}')
        insets = sdk:GetSafeAreaInsets()
        sdk:OpenURL('https://example.invalid/a?b=1')
    )"));
    EXPECT_TRUE(Reports().empty()) << Reports().front();
    // Restoring a subscription, the simple vibrator and the iOS call do nothing on the Java side,
    // yet scripts may call them without an error being reported.
    EXPECT_TRUE(java->calls().empty());
    EXPECT_EQ(Global<std::string>("insets"), "");
    // OpenURL goes through the engine's Application and hands over the address with its query
    // unchanged.
    EXPECT_EQ(engine::Application::OpenedURLs(), std::vector<std::string>{"https://example.invalid/a?b=1"});
}

// Operations whose Java answer comes back to the script, converted where the bridge converts it.
struct Answered {
    const char* name;
    // A whole expression, unlike Operation::script, because some of these functions are called on
    // the class, as in VQRSDK.GetDeviceLang(), and others on the instance.
    const char* script;
    const char* method;
    Values args;
    // The return type is part of the declaration and is stated in the row, next to an answer of
    // the same type: JavaType::Long goes with an std::int64_t, JavaType::Int with a plain int.
    JavaType result;
    JavaValue answer;
    const char* expected;  // the script's value, as Lua's tostring prints it
    friend void PrintTo(const Answered& a, std::ostream* os) { *os << a.name; }
};

class VQRSDKAnswers : public platformtest::PlatformLuaTest, public ::testing::WithParamInterface<Answered> {};

// Prepares the fake's answer, evaluates the row's expression in Lua and compares the result as
// text. It then checks the outgoing call as the operations test does, so both directions are
// covered by one row.
TEST_P(VQRSDKAnswers, ReachTheScript) {
    const Answered& c = GetParam();
    // Needed by the keyboard height row, which subtracts Java's answer from the screen height:
    // 1920 - 1200 = 720.
    engine::Screen::height = 1920;
    java->Declare(c.method, engine::java::TypesOf(c.args), c.result);
    java->AnswerWith(c.method, c.answer);
    java->ClearCalls();
    // tostring lets strings, numbers and booleans share one column of expected text. A missing
    // answer would read "nil" and fail the comparison.
    ASSERT_TRUE(Run(std::string("result = tostring(") + c.script + ")"));
    EXPECT_TRUE(Reports().empty()) << Reports().front();
    EXPECT_EQ(Global<std::string>("result"), c.expected);
    const auto calls = java->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(calls[0].args, c.args);
}

// Most answers come back unchanged; the keyboard height is computed and the language is put in
// lower case, "EN_us" giving "en_us". The free disk size of 5000000000 does not fit in 32 bits, so
// a narrowed value would fail, as would one printed with an exponent. Several Lua names lead to
// one Java method, for instance the readSdcardFile rows. ReadSDCardFile works both on the class
// and with a colon on the instance, and in either form Java receives just the file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, VQRSDKAnswers,
    ::testing::Values(
        Answered{"KeyboardHeightIsScreenMinusJava", "VQRSDK.Instance:GetKeyboardHeight()", "getKeyboardHeight", {},
                 JavaType::Int, 1200, "720"},
        Answered{"DeviceID", "VQRSDK.Instance:GetDeviceID()", "getDeviceID", {}, JavaType::String, S("id-7"), "id-7"},
        Answered{"LangLowerCased", "VQRSDK.Instance:GetLang()", "getLang", {}, JavaType::String, S("EN_us"), "en_us"},
        Answered{"DeviceLangOnTheClass", "VQRSDK.GetDeviceLang()", "getLang", {}, JavaType::String, S("KO_KR"), "ko_kr"},
        Answered{"DeviceType", "VQRSDK.Instance:GetDeviceType()", "getDeviceType", {}, JavaType::String, S("phone"), "phone"},
        Answered{"AndroidOSVersion", "VQRSDK.Instance:AndroidOSVersion()", "androidOSVersion", {}, JavaType::Int, 33, "33"},
        Answered{"AndroidOSVersionOnTheClass", "VQRSDK.GetAndroidOSVersion()", "androidOSVersion", {}, JavaType::Int, 31,
                 "31"},
        Answered{"DiskFreeSizeIsALong", "VQRSDK.Instance:GetDiskFreeSize()", "getDiskFreeSize", {}, JavaType::Long,
                 std::int64_t{5'000'000'000}, "5000000000"},
        Answered{"IsAndroidPad", "VQRSDK.Instance:IsAndroidPad()", "isPad", {}, JavaType::Bool, true, "true"},
        Answered{"NotificationEnabled", "VQRSDK.Instance:isNotificationEnabled()", "isNotificationEnabled", {},
                 JavaType::Bool, false, "false"},
        Answered{"PopLocalIntentMsg", "VQRSDK.Instance:PopLocalIntentMsg()", "popLocalIntentMsg", {}, JavaType::String,
                 S("{}"), "{}"},
        Answered{"ReadSdcardFile", "VQRSDK.Instance:ReadSdcardFile('a.lang')", "readSdcardFile", {S("a.lang")},
                 JavaType::String, S("fr_fr"), "fr_fr"},
        Answered{"ReadSDCardFileOnTheClass", "VQRSDK.ReadSDCardFile('a.lang')", "readSdcardFile", {S("a.lang")},
                 JavaType::String, S("de_de"), "de_de"},
        Answered{"ReadSDCardFileAsMethod", "VQRSDK.Instance:ReadSDCardFile('a.lang')", "readSdcardFile", {S("a.lang")},
                 JavaType::String, S("de_de"), "de_de"},
        Answered{"WriteSdcardFile", "VQRSDK.Instance:WriteSdcardFile('f', 'c')", "writeSdcardFile", {S("f"), S("c")},
                 JavaType::Bool, true, "true"},
        Answered{"WriteSDCardFileOnTheClass", "VQRSDK.WriteSDCardFile('f', 'c')", "writeSdcardFile", {S("f"), S("c")},
                 JavaType::Bool, false, "false"},
        Answered{"DeleteSdcardFile", "VQRSDK.Instance:DeleteSdcardFile('f')", "deleteSdcardFile", {S("f")}, JavaType::Bool,
                 true, "true"},
        Answered{"DeleteSDCardFileOnTheClass", "VQRSDK.DeleteSDCardFile('f')", "deleteSdcardFile", {S("f")},
                 JavaType::Bool, true, "true"},
        Answered{"HasAmplitudeControl", "VQRSDK.Instance:HasAmplitudeControl()", "hasAmplitudeControl", {},
                 JavaType::Bool, true, "true"},
        Answered{"HasVibrator", "VQRSDK.Instance:HasVibrator()", "hasVibrator", {}, JavaType::Bool, false, "false"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
