/*
 * Turns SDK operations into calls of named Java methods, passing the arguments in the order the
 * Java side takes them. Plain commands go through Call; operations with a result go through
 * CallFor, which derives the Java return type from the C++ type and unpacks the reply. Some, such
 * as GetDeviceLang and ReadSDCardFile, first fetch the SDK object through instance() and throw if
 * there is none. CallSDKFunc reaches further Java functions by sending their name as data to one
 * generic method. GetScreenShot also keeps state: it decodes into chatTexture, which later
 * screenshots reuse.
 */
#include "core/VQRDef.h"
#include "core/VQRLog.h"
#include "core/VQRUtils.h"
#include "engine/bundle/AsciiLower.h"
#include "engine/images/ImageDecoder.h"
#include "engine/java/JavaRuntime.h"
#include "engine/services/Application.h"
#include "engine/services/Screen.h"
#include "platform/VQRSDK.h"

using engine::java::JavaType;
using engine::java::JavaValue;

namespace {

constexpr const char* kTag = "VQRSDK";

// R must be one of these five types, since there is no branch for another. Width matters:
// std::int32_t maps to Int and std::int64_t to Long, so a Java method returning a long has to be
// asked for with the 64-bit type.
template <class R>
constexpr JavaType javaTypeOf() {
    if constexpr (std::is_same_v<R, std::string>) return JavaType::String;
    if constexpr (std::is_same_v<R, std::int32_t>) return JavaType::Int;
    if constexpr (std::is_same_v<R, std::int64_t>) return JavaType::Long;
    if constexpr (std::is_same_v<R, bool>) return JavaType::Bool;
    if constexpr (std::is_same_v<R, std::vector<std::uint8_t>>) return JavaType::ByteArray;
}

// Types 1, 2, 3, 6, 7 and 8 have a Java login of their own. Other values, 4 and 5 included, fall
// to the plain "login", so an unlisted type still starts a login instead of failing.
const char* loginMethod(int tp) {
    switch (tp) {
        case 1: return "fbLogin";
        case 2: return "googleLogin";
        case 3: return "lineLogin";
        case 6: return "twitterLogin";
        case 7: return "vkLogin";
        case 8: return "amazonLogin";
        default: return "login";
    }
}

// Gives the forwarding methods below a reference they can use without a null check; a missing
// object surfaces as std::logic_error at the call.
VQRSDK& instance() {
    VQRSDK* sdk = VQRSDK::Instance();
    if (sdk == nullptr) throw std::logic_error("VQRSDK.Instance is missing from the scene");
    return *sdk;
}

}  // namespace

// R decides both the Java type requested and the alternative read from the reply, so the two stay
// in step: CallFor<bool>("isPad") asks for JavaType::Bool and then takes the bool. If Invoke hands
// back another alternative, std::get throws std::bad_variant_access.
template <class R, class... A>
R VQRSDK::CallFor(const std::string& method, A&&... args) {
    return std::get<R>(Invoke(method, javaTypeOf<R>(), javaargs::Of(std::forward<A>(args)...)));
}

void VQRSDK::SetSDKLanguage() {
    const std::string locale = VQRDef::GetSdkLang();
    // Without a locale the Java side keeps whatever language it has: nothing is logged and no call
    // is made.
    if (locale.empty()) return;
    VQRLog::Info(kTag, "Set SDK Language {0}.", locale);
    Call("setLanguage", locale);
}

void VQRSDK::InitContext() { Call("initContext"); }
void VQRSDK::SetTargetFrameRate(int targetFrameRate) { Call("setTargetFrameRate", targetFrameRate); }
void VQRSDK::SetQualityLevelAndResolution(int qualityLevel, int resolution) {
    Call("setQualityLevelAndResolution", qualityLevel, resolution);
}
// The flag travels as the integer 1 or 0, not as a boolean, unlike the flags of ShowKeyboard.
// Passing the bool directly would change the argument type the Java method is called with.
void VQRSDK::ChangeTopBar(bool hide) { Call("changeTopBar", hide ? 1 : 0); }
void VQRSDK::QuitGame() { Call("quitGame"); }

// The Java value is subtracted from the screen height: with a height of 1920 and a reply of 1200
// the result is 720. A reply larger than the height gives a negative number, as nothing is clamped
// here.
int VQRSDK::GetKeyboardHeight() { return engine::Screen::height - CallFor<std::int32_t>("getKeyboardHeight"); }
// Both overloads call the Java method "showKeyboard" and differ only in their arguments.
// KeyboardWrapper::Open uses this one for the settings and then reaches the one without arguments
// through setActive(true).
void VQRSDK::ShowKeyboard(int keyboardType, bool autocorrection, bool multiline, bool secure) {
    Call("showKeyboard", keyboardType, autocorrection, multiline, secure);
}
void VQRSDK::ShowKeyboard() { Call("showKeyboard"); }
void VQRSDK::HideKeyboard() { Call("hideKeyboard"); }
void VQRSDK::ForceFinishComposing() { Call("forceFinishComposing"); }

void VQRSDK::Login(int tp) { Call(loginMethod(tp)); }
void VQRSDK::AccountLogin(const std::string& loginEmail, const std::string& password) {
    Call("accountLogin", loginEmail, password);
}
// The Java name differs from the C++ one here, as it does in DoBeforeSwitch and CancelPing. The
// string is what binds to Java, so renaming the C++ method must leave it alone.
void VQRSDK::AccountBind(const std::string& loginEmail, const std::string& password, const std::string& repassword) {
    Call("anonyUpgrade", loginEmail, password, repassword);
}
void VQRSDK::TpBind(int tpType) { Call("tpBind", tpType); }
void VQRSDK::TpUnbind(int tpType) { Call("tpUnbind", tpType); }
// Nothing is returned, so a caller can't read the bind types from this call.
void VQRSDK::GetBindTpType() { Call("getBindTpType"); }
void VQRSDK::DoBeforeSwitch(const std::string& tpStr) { Call("getTpUserGameInfo", tpStr); }
void VQRSDK::AfterAutoLogin() { Call("afterAutoLogin"); }

void VQRSDK::DoPurchaseWithDefaultMethod(const std::string& channelID, const std::string& serverID,
                                         const std::string& packageID, bool is_on) {
    Call("doPurchaseWithDefaultMethod", channelID, serverID, packageID, is_on);
}
// mainPay sits between channelID and serverID, unlike in the two neighbouring purchase calls. The
// six texts share one type, so a swapped pair would still compile.
void VQRSDK::DoVerticalPay(const std::string& channelID, const std::string& mainPay, const std::string& serverID,
                           const std::string& packageID, const std::string& packageName,
                           const std::string& defaultPrice, bool is_on) {
    Call("doVerticalPay", channelID, mainPay, serverID, packageID, packageName, defaultPrice, is_on);
}
void VQRSDK::buySubscribe(const std::string& channelID, const std::string& serverID, const std::string& packageID) {
    Call("buySubscribe", channelID, serverID, packageID);
}

void VQRSDK::Tracking(const std::string& eventName, const std::string& jsonParams) {
    Call("tracking", eventName, jsonParams);
}
void VQRSDK::FbTracking(const std::string& eventName, double valueToSum, const std::string& jsonParams) {
    Call("fbTracking", eventName, valueToSum, jsonParams);
}
void VQRSDK::AfTracking(const std::string& eventName, const std::string& jsonParams) {
    Call("afTracking", eventName, jsonParams);
}
void VQRSDK::TrackStart(int playerID) { Call("trackStart", playerID); }
void VQRSDK::LogEvent(const std::string& str) { Call("logEvent", str); }
void VQRSDK::LogEventSync(const std::string& str) { Call("logEventSync", str); }
// VQRUtils::LogGameLoginEvent passes either a bare description or a compact JSON record as info;
// the text goes on unchanged, so the receiver has to cope with both.
void VQRSDK::LogGameLoginEvent(const std::string& info, int stageId, const std::string& appVersion) {
    Call("logGameLoginEvent", info, stageId, appVersion);
}
void VQRSDK::MarkSceneLoad(const std::string& sceneName) { Call("markSceneLoad", sceneName); }
void VQRSDK::MarkSceneFin() { Call("markSceneFin"); }
void VQRSDK::SetAPMPlayerInfo(const std::string& playerInfo) { Call("setAPMPlayerInfo", playerInfo); }
void VQRSDK::SetAPMPingUrl(const std::string& pingUrl) { Call("setAPMPingUrl", pingUrl); }

void VQRSDK::OpenHelperActivity(int articleID) { Call("openHelperActivity", articleID); }
void VQRSDK::OpenHelperActivityWithTitle(const std::string& title) { Call("openHelperActivityWithTitle", title); }
void VQRSDK::OpenForum(const std::string& title, const std::string& url) { Call("openForum", title, url); }
void VQRSDK::OpenApp(const std::string& appLink, const std::string& url) { Call("openApp", appLink, url); }
void VQRSDK::ShowSarvoLikesWindow(const std::string& pageUrl, const std::string& pageId) {
    Call("showSarvoLikesWindow", pageUrl, pageId);
}
void VQRSDK::GetPingRes(const std::string& str, bool inGame) { Call("getPingRes", str, inGame); }
void VQRSDK::UpLoadGameLogFile(const std::string& playerID, const std::string& logPath) {
    Call("upLoadGameLogFile", playerID, logPath);
}
void VQRSDK::ReportMessage(const std::string& message) { Call("reportMessage", message); }
void VQRSDK::ReportMessageWithPingAddress(const std::string& message, const std::string& address,
                                          const std::string& port) {
    Call("reportMessageWithPingAddress", message, address, port);
}
void VQRSDK::CancelPing() { Call("shutdownPingAction"); }

std::string VQRSDK::GetDeviceID() { return CallFor<std::string>("getDeviceID"); }
// The language code is lowered before it is returned, so callers should compare it with lower-case
// codes. GetDeviceLang goes through here and gives the same form.
std::string VQRSDK::GetLang() { return engine::AsciiLower(CallFor<std::string>("getLang")); }
std::string VQRSDK::GetDeviceLang() { return instance().GetLang(); }
std::string VQRSDK::GetDeviceType() { return CallFor<std::string>("getDeviceType"); }
int VQRSDK::AndroidOSVersion() { return CallFor<std::int32_t>("androidOSVersion"); }
int VQRSDK::GetAndroidOSVersion() { return instance().AndroidOSVersion(); }
// Asked for as Long; the 32-bit type would request a different Java return type and narrow the
// range of sizes.
std::int64_t VQRSDK::GetDiskFreeSize() { return CallFor<std::int64_t>("getDiskFreeSize"); }
bool VQRSDK::IsAndroidPad() { return CallFor<bool>("isPad"); }
bool VQRSDK::isNotificationEnabled() { return CallFor<bool>("isNotificationEnabled"); }
std::string VQRSDK::PopLocalIntentMsg() { return CallFor<std::string>("popLocalIntentMsg"); }
void VQRSDK::ClearAllNotify() { Call("clearAllNotify"); }
void VQRSDK::SetServerNotification(const std::string& value) { Call("setServerNotification", value); }
// Takes the generic route with an empty parameter text, because CallSDKFunc sends a method name
// and a parameter text even when there is nothing to say.
void VQRSDK::RegisterNotification() { CallSDKFunc("registerNotification", ""); }

std::string VQRSDK::ReadSdcardFile(const std::string& path) { return CallFor<std::string>("readSdcardFile", path); }
bool VQRSDK::WriteSdcardFile(const std::string& path, const std::string& content) {
    return CallFor<bool>("writeSdcardFile", path, content);
}
bool VQRSDK::DeleteSdcardFile(const std::string& path) { return CallFor<bool>("deleteSdcardFile", path); }
// Differs from ReadSdcardFile only in the capitals of its name: this one looks up the SDK object
// itself and then calls the other. The write and delete pairs work the same way.
std::string VQRSDK::ReadSDCardFile(const std::string& path) { return instance().ReadSdcardFile(path); }
bool VQRSDK::WriteSDCardFile(const std::string& path, const std::string& content) {
    return instance().WriteSdcardFile(path, content);
}
bool VQRSDK::DeleteSDCardFile(const std::string& path) { return instance().DeleteSdcardFile(path); }
void VQRSDK::CheckPermission(int requestCode, const std::string& permissions) {
    Call("checkPermission", requestCode, permissions);
}
void VQRSDK::RequestPermission(int requestCode, const std::string& permissions) {
    Call("requestPermission", requestCode, permissions);
}

// The vectors are taken by value and moved on, so a caller that passes temporaries avoids a copy
// at this step. The element types differ, 64-bit for patter and 32-bit for amplitudes, and must
// stay so for the Java arrays built from them.
void VQRSDK::StartLoopVibrator(std::vector<std::int64_t> patter, std::vector<std::int32_t> amplitudes, int repeat) {
    Call("startLoopVibrator", std::move(patter), std::move(amplitudes), repeat);
}
void VQRSDK::CancelLoopVibrator() { Call("cancelLoopVibrator"); }
void VQRSDK::StartSingleVibrator(std::int64_t time, int amplitudes) { Call("startSingleVibrator", time, amplitudes); }
// Sent as 1 or 0, like the flag of ChangeTopBar.
void VQRSDK::OpenOrCloseVibrator(bool isOpen) { Call("openORCloseVibrator", isOpen ? 1 : 0); }
bool VQRSDK::HasAmplitudeControl() { return CallFor<bool>("hasAmplitudeControl"); }
bool VQRSDK::HasVibrator() { return CallFor<bool>("hasVibrator"); }

void VQRSDK::FbShare(bool useAppLink, const std::string& homePage, const std::string& title, const std::string& link,
                     const std::string& msg, const std::string& img_link, const std::string& tag,
                     const std::string& quote, const std::string& player_id, const std::string& type) {
    Call("fbShare", useAppLink, homePage, title, link, msg, img_link, tag, quote, player_id, type);
}
void VQRSDK::TwitterShare(const std::string& msg, const std::string& img_link, const std::string& tag,
                          const std::string& type) {
    Call("twitterShare", msg, img_link, tag, type);
}
// The Java side takes the message first.
void VQRSDK::VKShare(const std::string& title, const std::string& link, const std::string& msg,
                     const std::string& img_link, const std::string& type) {
    Call("vkShare", msg, title, link, img_link, type);
}
void VQRSDK::INSShare(const std::string& img_link, const std::string& type) { Call("insShare", img_link, type); }
void VQRSDK::FacebookPhotoShare(const std::string& type, const std::string& photoLocalUrl, const std::string& hashTag) {
    Call("facebookPhotoShare", type, photoLocalUrl, hashTag);
}
void VQRSDK::ShareTextToOtherApp(const std::string& type, const std::string& text) {
    Call("shareTextToOtherApp", type, text);
}
void VQRSDK::DownloadImageToAlbum(const std::string& url) { Call("downloadImageToAlbum", url); }
void VQRSDK::PickupGallery() { Call("pickupGallery"); }
void VQRSDK::GetImageFromAlbum() { Call("getImageFromAlbum"); }
void VQRSDK::TakePhoto() { Call("takePhoto"); }
// Returns no bytes itself; GetScreenShot below is the call that hands back an image directly.
void VQRSDK::GetScreenShotBytes(float scale) { Call("getScreenShotBytes", scale); }

// Returns null when the bytes can't be decoded. Otherwise the pointer belongs to chatTexture and
// must not be deleted by the caller. The next successful call replaces the pixels of the same
// texture, so an earlier pointer then shows the newer image.
engine::Texture2D* VQRSDK::GetScreenShot() {
    const auto bytes = CallFor<std::vector<std::uint8_t>>("getScreenShot");
    std::string whyNot;
    auto image = engine::ImageDecoder::Decode(bytes, kChatTextureChannels, &whyNot);
    // Checked before chatTexture is touched, so a failed decode leaves the previous screenshot in
    // place.
    if (!image) {
        VQRLog::Warning(kTag, "the screenshot is not an image: {0}", whyNot);
        return nullptr;
    }
    // Made on the first image that decodes and kept from then on; only its size and pixels change.
    if (!chatTexture) chatTexture = MakeChatTexture();
    chatTexture->Replace(image->width, image->height, std::move(image->pixels));
    return chatTexture.get();
}

void VQRSDK::InitChatSystem(int width, int height, int top, const std::string& version) {
    Call("initChatSystem", width, height, top, version);
}
// The argument only concerns the animation; whether the view is shown or hidden is not decided
// here.
void VQRSDK::ShowOrHideChatView(bool showAnimation) { Call("showOrHideChatView", showAnimation); }

// The JSON is escaped before it crosses to Java, so the receiver has to unescape it before
// parsing. CallSDKFunc sends its parameters as they are, and the two routes can't be swapped
// freely.
void VQRSDK::CallNative(const std::string& jsonStr) { Call("callNative", VQRUtils::EscapeDataString(jsonStr)); }
// The Java method called is kGenericJavaCall; the wanted function's name is merely its first
// argument. A new SDK function of this kind therefore needs no new Java method name in Call.
void VQRSDK::CallSDKFunc(const std::string& method, const std::string& jsonParams) {
    Call(kGenericJavaCall, method, jsonParams);
}
void VQRSDK::OpenUrlWIthLoginStatus(const std::string& redirectURL) {
    CallSDKFunc("openUrlWithLoginStatus", redirectURL);
}
void VQRSDK::GetPrivacyState(const std::string& type) { CallSDKFunc("getPrivacyState", type); }
void VQRSDK::ShowPrivacyDialogView(const std::string& type) { CallSDKFunc("showPrivacyDialogView", type); }
void VQRSDK::TempFunc(const std::string& str) { Call("tempFunc", str); }
// Goes to the engine and not through Call, so it needs no Java method of the SDK.
void VQRSDK::OpenURL(const std::string& url) { engine::Application::OpenURL(url); }
