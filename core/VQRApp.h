#pragma once
#include <functional>

#include "core/DontDestroyOnLoad.h"
#include "core/FPSCounter.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

// The root of the client: the start-up sequence, the soft restart the scripts ask for through
// NeedRestart, and the per-frame touch gestures.
class VQRApp : public DontDestroyOnLoad {
    ENGINE_COMPONENT_TYPE(VQRApp)
public:
    using Vector3Delegate = std::function<void(engine::Vector3 pos)>;

    inline static bool NeedRestart = false;
    inline static bool ShowFps = false;
    inline static Vector3Delegate ClickParticle;
    static int FrameRate();
    static void SetFrameRate(int rate);

    // Set in the scene.
    engine::Ref<FPSCounter> fpsCounter;

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override { ClickParticle = nullptr; }

    void StartApp();
    void Reset();
    void Run();
    void RestartApp();
    void StartLua();
    void LuaCallback();
    void ToggleFPS();

private:
    void CheckTouches();
    void SetFpsLabelActive();

    engine::Vector2 _touchOrigin{-1, -1};
};
