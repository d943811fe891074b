#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/java/JavaLayer.h"
#include "engine/java/JavaMessageReceiver.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "platform/JavaArgs.h"

// The framework's one door to the app's Java layer: each operation is one call of a named
// method on the current activity, and replies come back as Java messages to this component's
// object, which hands them to the scripts' callback, to a callback registered for an operation
// code, or to the keyboard model. A Java failure (also a missing activity) is raised as an
// exception, which the script bindings report as an error.
class VQRSDK : public engine::ScriptBehaviour, public engine::java::JavaMessageReceiver {
    ENGINE_COMPONENT_TYPE(VQRSDK)
public:
    using SdkCallback = std::function<void(const std::string& text)>;

    // The scene object the Java layer sends its messages to.
    static constexpr const char* kObjectName = "VQRSDK";
    // The operation name and the Java layer's generic entry, both taking an operation and a text.
    static constexpr const char* kGenericCall = "CallSDKFunc";
    static constexpr const char* kGenericJavaCall = "callSDKFunc";

    static VQRSDK* Instance() { return _instance.get(); }
    // A 2x2 texture of 24-bit RGB pixels, which screenshots replace.
    static constexpr int kChatTextureChannels = 3;
    static std::shared_ptr<engine::Texture2D> MakeChatTexture();

    SdkCallback onSdkCallback;
    std::map<int, SdkCallback> onSdkCallbacks;
    std::shared_ptr<engine::Texture2D> chatTexture;

    void Awake() override;
    // Takes the activity again and forgets every reply callback.
    void Reset();
    // Tells the Java layer the game language; a failure is logged, not raised.
    void Run();

    bool OnJavaMessage(std::string_view method, const std::string& text) override;
    void BeCallFunc(const std::string& text);
    void ChatCallFunc(const std::string& text);
    void BeCallFunc2(const std::string& text);

    void AddSdkCallback(int opCode, SdkCallback callback);
    void RemoveSdkCallback(int opCode);
    void RemoveAllSdkCallback();

    // Set-up and application.
    void SetSDKLanguage();
    void InitContext();
    void SetTargetFrameRate(int targetFrameRate);
    void SetQualityLevelAndResolution(int qualityLevel, int resolution);
    void ChangeTopBar(bool hide);
    void QuitGame();

    // Keyboard.
    int GetKeyboardHeight();
    void ShowKeyboard(int keyboardType, bool autocorrection, bool multiline, bool secure);
    void ShowKeyboard();
    void HideKeyboard();
    void ForceFinishComposing();

    // Accounts.
    void Login(int tp);
    void AccountLogin(const std::string& loginEmail, const std::string& password);
    void AccountBind(const std::string& loginEmail, const std::string& password, const std::string& repassword);
    void TpBind(int tpType);
    void TpUnbind(int tpType);
    void GetBindTpType();
    void DoBeforeSwitch(const std::string& tpStr);
    void AfterAutoLogin();

    // Payments.
    void DoPurchaseWithDefaultMethod(const std::string& channelID, const std::string& serverID,
                                     const std::string& packageID, bool is_on);
    void DoVerticalPay(const std::string& channelID, const std::string& mainPay, const std::string& serverID,
                       const std::string& packageID, const std::string& packageName, const std::string& defaultPrice,
                       bool is_on);
    void buySubscribe(const std::string& channelID, const std::string& serverID, const std::string& packageID);
    void restoreSubscription(const std::string&, const std::string&, const std::string&) {}

    // Tracking and performance monitoring.
    void Tracking(const std::string& eventName, const std::string& jsonParams);
    void FbTracking(const std::string& eventName, double valueToSum, const std::string& jsonParams);
    void AfTracking(const std::string& eventName, const std::string& jsonParams);
    void TrackStart(int playerID);
    void LogEvent(const std::string& str);
    void LogEventSync(const std::string& str);
    void LogGameLoginEvent(const std::string& info, int stageId, const std::string& appVersion);
    void MarkSceneLoad(const std::string& sceneName);
    void MarkSceneFin();
    void SetAPMPlayerInfo(const std::string& playerInfo);
    void SetAPMPingUrl(const std::string& pingUrl);

    // Support and network diagnosis.
    void OpenHelperActivity(int articleID);
    void OpenHelperActivityWithTitle(const std::string& title);
    void OpenForum(const std::string& title, const std::string& url);
    void OpenApp(const std::string& appLink, const std::string& url);
    void ShowSarvoLikesWindow(const std::string& pageUrl, const std::string& pageId);
    void GetPingRes(const std::string& str, bool inGame);
    void GetPingRes2(int opCode, const std::string& str, bool inGame, SdkCallback callback);
    void UpLoadGameLogFile(const std::string& playerID, const std::string& logPath);
    void UpLoadGameLogFile2(int opCode, const std::string& playerID, const std::string& logPath, SdkCallback callback);
    void ReportMessage(const std::string& message);
    void ReportMessageWithPingAddress(const std::string& message, const std::string& address, const std::string& port);
    void CancelPing();

    // Device.
    std::string GetDeviceID();
    std::string GetLang();
    static std::string GetDeviceLang();
    std::string GetDeviceType();
    int AndroidOSVersion();
    static int GetAndroidOSVersion();
    std::int64_t GetDiskFreeSize();
    bool IsAndroidPad();
    bool isNotificationEnabled();
    std::string PopLocalIntentMsg();
    void ClearAllNotify();
    void SetServerNotification(const std::string& value);
    void RegisterNotification();
    std::string GetSafeAreaInsets() { return {}; }

    // Files on shared storage and permissions.
    std::string ReadSdcardFile(const std::string& path);
    bool WriteSdcardFile(const std::string& path, const std::string& content);
    bool DeleteSdcardFile(const std::string& path);
    static std::string ReadSDCardFile(const std::string& path);
    static bool WriteSDCardFile(const std::string& path, const std::string& content);
    static bool DeleteSDCardFile(const std::string& path);
    void CheckPermission(int requestCode, const std::string& permissions);
    void RequestPermission(int requestCode, const std::string& permissions);

    // Vibration.
    void StartLoopVibrator(std::vector<std::int64_t> patter, std::vector<std::int32_t> amplitudes, int repeat);
    void CancelLoopVibrator();
    void StartSingleVibrator(std::int64_t time, int amplitudes);
    void StartVibrator(int) {}
    void OpenOrCloseVibrator(bool isOpen);
    bool HasAmplitudeControl();
    bool HasVibrator();

    // Sharing, pictures and screenshots.
    void FbShare(bool useAppLink, const std::string& homePage, const std::string& title, const std::string& link,
                 const std::string& msg, const std::string& img_link, const std::string& tag, const std::string& quote,
                 const std::string& player_id, const std::string& type);
    void TwitterShare(const std::string& msg, const std::string& img_link, const std::string& tag,
                      const std::string& type);
    void VKShare(const std::string& title, const std::string& link, const std::string& msg,
                 const std::string& img_link, const std::string& type);
    void INSShare(const std::string& img_link, const std::string& type);
    void FacebookPhotoShare(const std::string& type, const std::string& photoLocalUrl, const std::string& hashTag);
    void ShareTextToOtherApp(const std::string& type, const std::string& text);
    void DownloadImageToAlbum(const std::string& url);
    void PickupGallery();
    void GetImageFromAlbum();
    void TakePhoto();
    void GetScreenShotBytes(float scale);
    // The Java layer's screenshot decoded into chatTexture; null when its bytes are not an image.
    engine::Texture2D* GetScreenShot();

    // Chat view.
    void InitChatSystem(int width, int height, int top, const std::string& version);
    void ShowOrHideChatView(bool showAnimation);

    // Generic calls.
    void CallNative(const std::string& jsonStr);
    void CallSDKFunc(const std::string& method, const std::string& jsonParams);
    void OpenUrlWIthLoginStatus(const std::string& redirectURL);
    void GetPrivacyState(const std::string& type);
    void ShowPrivacyDialogView(const std::string& type);
    void TempFunc(const std::string& str);
    void OpenURL(const std::string& url);
    void CallIOSSDKFunc(const std::string&, const std::string&) {}

private:
    void TakeActivity();
    engine::java::JavaValue Invoke(const std::string& method, engine::java::JavaType result,
                                   const std::vector<engine::java::JavaValue>& args);
    template <class... A>
    void Call(const std::string& method, A&&... args) {
        Invoke(method, engine::java::JavaType::Void, javaargs::Of(std::forward<A>(args)...));
    }
    template <class R, class... A>
    R CallFor(const std::string& method, A&&... args);

    engine::java::JavaObjectRef CurrentActivity() const;

    engine::java::JavaClassRef _playerClass;
    // The crash-reporting start asks for the device id from its worker thread.
    mutable std::mutex _activityLock;
    engine::java::JavaObjectRef _currentActivity;

    inline static engine::Ref<VQRSDK> _instance;
};
