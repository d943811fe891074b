#pragma once
#include "engine/scene/ScriptBehaviour.h"
#include "engine/services/CrashReportingSdk.h"

// Starts the crash-reporting SDK when the component starts, once per process. The SDK answers on
// a worker thread; when its dependencies are available the ready flag VQRUtils::FirebaseInited
// opens the pass-through calls.
class VQRCrashlytics : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(VQRCrashlytics)
public:
    void Start() override;

    // The continuation of the dependency check (worker thread).
    static void OnDependenciesChecked(engine::DependencyStatus status);

    // Lets the next Start run the check again.
    static void ResetForTests();
};
