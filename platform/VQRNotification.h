#pragma once
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// Cancels the local notifications the scripts scheduled (their ids stored under
// "tavromel_notify_ids") at every start and whenever the app comes back to the foreground, and
// tells the scripts about pause and resume.
class VQRNotification : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(VQRNotification)
public:
    using NotifyCallback = std::function<void(bool paused)>;

    static constexpr const char* kIdsKey = "tavromel_notify_ids";
    // The notification plugin's manager class on the Java side and its cancel-by-id method.
    static constexpr const char* kManagerClass = "com.vqr.notification.LocalNotificationManager";
    static constexpr const char* kCancelMethod = "CancelNotification";

    static VQRNotification* Instance() { return _instance.get(); }

    NotifyCallback onAppPause;

    void Awake() override { _instance = this; }
    void OnApplicationPause(bool paused) override;
    void Reset();
    void Run() {}

    // Empties the stored list and cancels every id in it; an id whose cancel fails stays stored
    // for the next time, and the others are still cancelled.
    static void CleanNotification();

private:
    inline static engine::Ref<VQRNotification> _instance;
};
