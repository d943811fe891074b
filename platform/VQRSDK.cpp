/*
 * Connects the component to the app's current Java activity and keeps the reply callbacks of its
 * operations. Awake and Reset fetch the activity and store it under a lock; Invoke then calls a
 * named method on whatever activity is stored at that moment. Operations with a reply register
 * their callback under an operation code before calling Java.
 */
#include "platform/VQRSDK.h"

#include <exception>

#include "core/VQRLog.h"
#include "engine/java/JavaPlayer.h"
#include "engine/java/JavaRuntime.h"
#include "platform/LoginStages.h"

using engine::java::JavaRuntime;

namespace {

constexpr const char* kTag = "VQRSDK";

}  // namespace

std::shared_ptr<engine::Texture2D> VQRSDK::MakeChatTexture() {
    return std::make_shared<engine::Texture2D>("ChatTexture", 2, 2,
                                               std::vector<std::uint8_t>(2 * 2 * kChatTextureChannels, 0),
                                               engine::TextureFormat::RGB24);
}

void VQRSDK::Awake() {
    _instance = this;
    chatTexture = MakeChatTexture();
    TakeActivity();
    // This comes last in Awake, once the instance, texture and activity are in place; Report does
    // not throw, so a failed report cannot interrupt the start.
    loginstages::Report("VQRSDK Awake", -1, true);
}

void VQRSDK::Reset() {
    TakeActivity();
    onSdkCallback = nullptr;
    onSdkCallbacks.clear();
}

void VQRSDK::Run() {
    try {
        SetSDKLanguage();
    } catch (const std::exception& failure) {
        VQRLog::Error(kTag, "the SDK language cannot be set: {0}", failure.what());
    }
}

// A missing class or field leaves the activity null: every call then fails as a reported error.
void VQRSDK::TakeActivity() {
    engine::java::JavaObjectRef activity;
    try {
        _playerClass = JavaRuntime::Layer().FindClass(engine::java::kPlayerClass);
        activity = JavaRuntime::Layer().GetStaticObjectField(_playerClass, engine::java::kCurrentActivityField);
    } catch (const std::exception& failure) {
        VQRLog::Error(kTag, "the current activity cannot be taken: {0}", failure.what());
    }
    // The Java lookups run before the lock is taken, so readers wait only for the assignment.
    // After a failed lookup the null reference replaces any earlier activity.
    std::lock_guard guard(_activityLock);
    _currentActivity = std::move(activity);
}

engine::java::JavaObjectRef VQRSDK::CurrentActivity() const {
    std::lock_guard guard(_activityLock);
    return _currentActivity;
}

engine::java::JavaValue VQRSDK::Invoke(const std::string& method, engine::java::JavaType result,
                                       const std::vector<engine::java::JavaValue>& args) {
    // CurrentActivity returns its own reference and releases the lock, so the Java call does not
    // hold up a thread that reads or replaces the activity.
    return JavaRuntime::Call(CurrentActivity(), method, result, args);
}

// A second callback for the same code replaces the first.
void VQRSDK::AddSdkCallback(int opCode, SdkCallback callback) { onSdkCallbacks[opCode] = std::move(callback); }

void VQRSDK::RemoveSdkCallback(int opCode) { onSdkCallbacks.erase(opCode); }

void VQRSDK::RemoveAllSdkCallback() { onSdkCallbacks.clear(); }

void VQRSDK::GetPingRes2(int opCode, const std::string& str, bool inGame, SdkCallback callback) {
    // Registered before the call, so that a quick reply already finds its callback. The code is
    // not passed to Java, which receives only the text and the flag.
    AddSdkCallback(opCode, std::move(callback));
    Call("getPingRes2", str, inGame);
}

void VQRSDK::UpLoadGameLogFile2(int opCode, const std::string& playerID, const std::string& logPath,
                                SdkCallback callback) {
    AddSdkCallback(opCode, std::move(callback));
    Call("upLoadGameLogFile2", playerID, logPath);
}
