/*
 * Builds the script class for VQRSDK on a single LuaClass object. Register opens the class under
 * kName, declares its base and hands the same object by reference to six helpers, each adding one
 * group of members. Most entries pass a function pointer straight through, so the work stays in
 * VQRSDK; lambdas appear where a call or a value has to be adapted. The helpers share no state but
 * that class object.
 */
#include "platform/lua/VQRSDKExport.h"

#include <memory>
#include <string>

#include "core/lua/bind/LuaClass.h"
#include "engine/scene/Behaviour.h"
#include "platform/VQRSDK.h"

namespace {

using Sdk = LuaClass<VQRSDK>;

// Turns a raw texture pointer into a share of the ownership that already exists. A shared_ptr
// built directly from the raw pointer would start a second reference count and delete the texture
// twice. The texture must already be held by a shared_ptr; otherwise shared_from_this throws
// std::bad_weak_ptr.
std::shared_ptr<engine::Texture2D> owned(engine::Texture2D* texture) {
    // Null lets a script clear chatTexture and drop the SDK's share of the old texture.
    if (texture == nullptr) return nullptr;
    // shared_from_this yields a pointer to a base type, so it is cast back down; a static cast is
    // enough because the argument is already an engine::Texture2D.
    return std::static_pointer_cast<engine::Texture2D>(texture->shared_from_this());
}

void addReplies(Sdk& sdk) {
    // The chatTexture getter returns a bare pointer, while the setter goes through owned() so that
    // the texture lives at least as long as the SDK holds it.
    sdk.StaticProperty("Instance", [] { return VQRSDK::Instance(); })
        .Field("onSdkCallback", &VQRSDK::onSdkCallback)
        .Property("chatTexture", [](VQRSDK& self) { return self.chatTexture.get(); },
                  [](VQRSDK& self, engine::Texture2D* texture) { self.chatTexture = owned(texture); })
        .Method("AddSdkCallback", &VQRSDK::AddSdkCallback)
        .Method("RemoveSdkCallback", &VQRSDK::RemoveSdkCallback)
        .Method("RemoveAllSdkCallback", &VQRSDK::RemoveAllSdkCallback)
        .Delegate("SdkCallback");
}

void addApplication(Sdk& sdk) {
    sdk.Method("SetSDKLanguage", &VQRSDK::SetSDKLanguage)
        .Method("InitContext", &VQRSDK::InitContext)
        .Method("SetTargetFrameRate", &VQRSDK::SetTargetFrameRate)
        .Method("SetQualityLevelAndResolution", &VQRSDK::SetQualityLevelAndResolution)
        .Method("ChangeTopBar", &VQRSDK::ChangeTopBar)
        .Method("QuitGame", &VQRSDK::QuitGame)
        .Method("GetKeyboardHeight", &VQRSDK::GetKeyboardHeight)
        .Method("ShowKeyboard", [](VQRSDK& self, int keyboardType, bool autocorrection, bool multiline, bool secure) {
            // ShowKeyboard is bound twice, with four arguments and with none. A member pointer
            // carries no C++ default arguments, so the short form is a lambda of its own, and the
            // values it leaves out are decided in VQRSDK.
            self.ShowKeyboard(keyboardType, autocorrection, multiline, secure);
        })
        .Method("ShowKeyboard", [](VQRSDK& self) { self.ShowKeyboard(); })
        .Method("ForceFinishComposing", &VQRSDK::ForceFinishComposing);
}

void addAccountsAndPayments(Sdk& sdk) {
    // The strings are the names the scripts use and are independent of the C++ identifiers: a
    // method renamed in C++ needs only its pointer changed, while a changed string breaks the
    // scripts that call it.
    sdk.Method("Login", &VQRSDK::Login)
        .Method("AccountLogin", &VQRSDK::AccountLogin)
        .Method("AccountBind", &VQRSDK::AccountBind)
        .Method("TpBind", &VQRSDK::TpBind)
        .Method("TpUnbind", &VQRSDK::TpUnbind)
        .Method("GetBindTpType", &VQRSDK::GetBindTpType)
        .Method("DoBeforeSwitch", &VQRSDK::DoBeforeSwitch)
        .Method("AfterAutoLogin", &VQRSDK::AfterAutoLogin)
        .Method("DoPurchaseWithDefaultMethod", &VQRSDK::DoPurchaseWithDefaultMethod)
        .Method("DoVerticalPay", &VQRSDK::DoVerticalPay)
        .Method("buySubscribe", &VQRSDK::buySubscribe)
        .Method("restoreSubscription", &VQRSDK::restoreSubscription);
}

void addTrackingAndSupport(Sdk& sdk) {
    // Each pointer must name exactly one function. A method that gains an overload no longer
    // resolves here and needs a cast or a lambda.
    sdk.Method("Tracking", &VQRSDK::Tracking)
        .Method("FbTracking", &VQRSDK::FbTracking)
        .Method("AfTracking", &VQRSDK::AfTracking)
        .Method("TrackStart", &VQRSDK::TrackStart)
        .Method("LogEvent", &VQRSDK::LogEvent)
        .Method("LogEventSync", &VQRSDK::LogEventSync)
        .Method("LogGameLoginEvent", &VQRSDK::LogGameLoginEvent)
        .Method("MarkSceneLoad", &VQRSDK::MarkSceneLoad)
        .Method("MarkSceneFin", &VQRSDK::MarkSceneFin)
        .Method("SetAPMPlayerInfo", &VQRSDK::SetAPMPlayerInfo)
        .Method("SetAPMPingUrl", &VQRSDK::SetAPMPingUrl)
        .Method("OpenHelperActivity", &VQRSDK::OpenHelperActivity)
        .Method("OpenHelperActivityWithTitle", &VQRSDK::OpenHelperActivityWithTitle)
        .Method("OpenForum", &VQRSDK::OpenForum)
        .Method("OpenApp", &VQRSDK::OpenApp)
        .Method("ShowSarvoLikesWindow", &VQRSDK::ShowSarvoLikesWindow)
        .Method("GetPingRes", &VQRSDK::GetPingRes)
        .Method("UpLoadGameLogFile", &VQRSDK::UpLoadGameLogFile)
        .Method("ReportMessage", &VQRSDK::ReportMessage)
        .Method("ReportMessageWithPingAddress", &VQRSDK::ReportMessageWithPingAddress)
        .Method("CancelPing", &VQRSDK::CancelPing);
}

// The shared-storage calls also work on the class, as the framework calls them.
void addDevice(Sdk& sdk) {
    // Two spellings meet in this group. ReadSdcardFile, WriteSdcardFile and DeleteSdcardFile are
    // bound on the instance, while the SDCard spellings are bound as statics and again on the
    // instance through lambdas. ReadSDCardFile on an instance therefore ends in
    // self.ReadSdcardFile(path).
    sdk.Method("GetDeviceID", &VQRSDK::GetDeviceID)
        .Method("GetLang", &VQRSDK::GetLang)
        .Static("GetDeviceLang", &VQRSDK::GetDeviceLang)
        .Method("GetDeviceType", &VQRSDK::GetDeviceType)
        .Method("AndroidOSVersion", &VQRSDK::AndroidOSVersion)
        .Static("GetAndroidOSVersion", &VQRSDK::GetAndroidOSVersion)
        .Method("GetDiskFreeSize", &VQRSDK::GetDiskFreeSize)
        .Method("IsAndroidPad", &VQRSDK::IsAndroidPad)
        .Method("isNotificationEnabled", &VQRSDK::isNotificationEnabled)
        .Method("PopLocalIntentMsg", &VQRSDK::PopLocalIntentMsg)
        .Method("ClearAllNotify", &VQRSDK::ClearAllNotify)
        .Method("SetServerNotification", &VQRSDK::SetServerNotification)
        .Method("RegisterNotification", &VQRSDK::RegisterNotification)
        .Method("GetSafeAreaInsets", &VQRSDK::GetSafeAreaInsets)
        .Method("ReadSdcardFile", &VQRSDK::ReadSdcardFile)
        .Method("WriteSdcardFile", &VQRSDK::WriteSdcardFile)
        .Method("DeleteSdcardFile", &VQRSDK::DeleteSdcardFile)
        .Static("ReadSDCardFile", &VQRSDK::ReadSDCardFile)
        .Method("ReadSDCardFile", [](VQRSDK& self, const std::string& path) { return self.ReadSdcardFile(path); })
        .Static("WriteSDCardFile", &VQRSDK::WriteSDCardFile)
        .Method("WriteSDCardFile", [](VQRSDK& self, const std::string& path, const std::string& content) {
            // The result is passed back, so this spelling reports the same outcome as
            // WriteSdcardFile.
            return self.WriteSdcardFile(path, content);
        })
        .Static("DeleteSDCardFile", &VQRSDK::DeleteSDCardFile)
        .Method("DeleteSDCardFile", [](VQRSDK& self, const std::string& path) { return self.DeleteSdcardFile(path); })
        .Method("CheckPermission", &VQRSDK::CheckPermission)
        .Method("RequestPermission", &VQRSDK::RequestPermission)
        .Method("StartLoopVibrator", &VQRSDK::StartLoopVibrator)
        .Method("CancelLoopVibrator", &VQRSDK::CancelLoopVibrator)
        .Method("StartSingleVibrator", &VQRSDK::StartSingleVibrator)
        .Method("StartVibrator", &VQRSDK::StartVibrator)
        .Method("OpenOrCloseVibrator", &VQRSDK::OpenOrCloseVibrator)
        .Method("HasAmplitudeControl", &VQRSDK::HasAmplitudeControl)
        .Method("HasVibrator", &VQRSDK::HasVibrator);
}

void addSharingAndGeneric(Sdk& sdk) {
    // CallSDKFunc is the one entry whose script name comes from a constant, kGenericCall, so
    // changing that constant also changes what the scripts must call.
    sdk.Method("FbShare", &VQRSDK::FbShare)
        .Method("TwitterShare", &VQRSDK::TwitterShare)
        .Method("VKShare", &VQRSDK::VKShare)
        .Method("INSShare", &VQRSDK::INSShare)
        .Method("FacebookPhotoShare", &VQRSDK::FacebookPhotoShare)
        .Method("ShareTextToOtherApp", &VQRSDK::ShareTextToOtherApp)
        .Method("DownloadImageToAlbum", &VQRSDK::DownloadImageToAlbum)
        .Method("PickupGallery", &VQRSDK::PickupGallery)
        .Method("GetImageFromAlbum", &VQRSDK::GetImageFromAlbum)
        .Method("TakePhoto", &VQRSDK::TakePhoto)
        .Method("GetScreenShotBytes", &VQRSDK::GetScreenShotBytes)
        .Method("GetScreenShot", &VQRSDK::GetScreenShot)
        .Method("InitChatSystem", &VQRSDK::InitChatSystem)
        .Method("ShowOrHideChatView", &VQRSDK::ShowOrHideChatView)
        .Method("CallNative", &VQRSDK::CallNative)
        .Method(VQRSDK::kGenericCall, &VQRSDK::CallSDKFunc)
        .Method("OpenUrlWIthLoginStatus", &VQRSDK::OpenUrlWIthLoginStatus)
        .Method("GetPrivacyState", &VQRSDK::GetPrivacyState)
        .Method("ShowPrivacyDialogView", &VQRSDK::ShowPrivacyDialogView)
        .Method("TempFunc", &VQRSDK::TempFunc)
        .Method("OpenURL", &VQRSDK::OpenURL)
        .Method("CallIOSSDKFunc", &VQRSDK::CallIOSSDKFunc);
}

}  // namespace

void VQRSDKExport::Register(lua_State* L) {
    // One local object collects all the groups; a helper that is not called below leaves its
    // methods unbound.
    Sdk sdk(L, kName);
    sdk.Base<engine::Behaviour>();
    addReplies(sdk);
    addApplication(sdk);
    addAccountsAndPayments(sdk);
    addTrackingAndSupport(sdk);
    addDevice(sdk);
    addSharingAndGeneric(sdk);
}
