/*
 * Drives the application from launch through restarts and reads touches each frame. Start applies
 * the one-time settings and enters StartApp, which resets the subsystems, runs them and then
 * schedules the Lua start. RestartApp goes through the same Reset, Run and StartLua, but without
 * the one-time settings or the crash handler setup. Other code asks for a restart through the
 * NeedRestart flag, which Update picks up. The hooks have to be filled in beforehand, because an
 * empty one is skipped silently.
 */
#include "core/VQRApp.h"

#include <stdexcept>

#include "core/StartupHooks.h"
#include "core/VQRCo.h"
#include "core/VQRCore.h"
#include "core/VQRDef.h"
#include "core/VQRLog.h"
#include "core/VQRScheduler.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/Screen.h"

using engine::Input;
using engine::TouchPhase;

namespace {

constexpr const char* kLuaStartWait = "___LUA_START___";

// The sequences assume every singleton is in the scene; a missing one ends the sequence as an
// engine error instead of a crash.
template <class T>
T& required(T* instance, const char* name) {
    if (instance == nullptr) throw std::logic_error(std::string(name) + ".Instance is missing from the scene");
    return *instance;
}

}  // namespace

int VQRApp::FrameRate() { return engine::Application::targetFrameRate(); }
void VQRApp::SetFrameRate(int rate) { engine::Application::setTargetFrameRate(rate); }

// The FPS counter must already be assigned: without it SetFpsLabelActive throws, and neither the
// resource settings nor StartApp is reached.
void VQRApp::Start() {
    StartupHooks::ReportStage("VQRApp.Start", 1, false);
    engine::Screen::fullScreen = true;
    ShowFps = true;
    SetFpsLabelActive();
    VQRDef::InitResSetting();
    VQRLog::SetIsLogFile(true);
    StartApp();
}

void VQRApp::StartApp() {
    StartupHooks::ReportStage("VQRApp.Run", 2);
    StartupHooks::Call(StartupHooks::Get().crashHandlerSetup);
    Reset();
    Run();
    StartupHooks::ReportStage("will startLua", 5);
    StartupHooks::Call(StartupHooks::Get().showLoading);
    StartLua();
}

// Both sequences call this before Run and StartLua, so the Lua wait is queued only after VQRCo has
// been reset.
void VQRApp::Reset() {
    const StartupHooks& hooks = StartupHooks::Get();
    StartupHooks::Call(hooks.resModuleReset);
    required(VQRScheduler::Instance(), "VQRScheduler").Reset();
    VQRCo::Reset();
    required(VQRCore::Instance(), "VQRCore").Reset();
    StartupHooks::Call(hooks.sdkReset);
    StartupHooks::Call(hooks.notificationReset);
    StartupHooks::Call(hooks.httpRequestReset);
    StartupHooks::Call(hooks.luaManagerReset);
    StartupHooks::Call(hooks.projectorShadowReset);
    StartupHooks::Call(hooks.sceneUtilsReset);
}

// Steps run in the order written, and a missing scheduler or core throws, which leaves all later
// steps undone.
void VQRApp::Run() {
    const StartupHooks& hooks = StartupHooks::Get();
    StartupHooks::Call(hooks.resModuleRun);
    required(VQRScheduler::Instance(), "VQRScheduler").Run();
    StartupHooks::ReportStage("VQRScheduler.Instance.Run", 3);
    required(VQRCore::Instance(), "VQRCore").Run();
    StartupHooks::ReportStage("VQRSDK.Instance.Run", 4);
    StartupHooks::Call(hooks.sdkRun);
    StartupHooks::Call(hooks.notificationRun);
    StartupHooks::Call(hooks.luaManagerRun);
    StartupHooks::Call(hooks.loadSfxObj);
    StartupHooks::Call(hooks.urpReloadAsset);
    StartupHooks::Call(hooks.shaderCacheInitialize);
    // Takes an argument, so Call cannot run it; the test is needed because calling an empty
    // std::function throws.
    if (hooks.fontInitialize) hooks.fontInitialize(gameObject());
}

void VQRApp::RestartApp() {
    const StartupHooks& hooks = StartupHooks::Get();
    StartupHooks::ReportStage("RestartApp", 7);
    // Taps trigger no particle after this until a new handler is assigned.
    ClickParticle = nullptr;
    StartupHooks::Call(hooks.clearSpriteAnimationAtlasCache);
    Reset();
    Run();
    StartupHooks::ReportStage("RestartApp run", 8);
    StartupHooks::Call(hooks.closeAllScreens);
    StartupHooks::ReportStage("RestartApp will startLua", 9);
    StartupHooks::Call(hooks.showLoading);
    StartLua();
}

void VQRApp::StartLua() {
    // One action for every start: a second StartLua within two frames replaces the first by name.
    static const VQRCo::Action startInterpreter = [] {
        // The hooks are looked up when the wait ends, so a luaStartInit assigned in the meantime
        // is still used.
        StartupHooks::ReportStage("LuaManager will run", 6);
        StartupHooks::Call(StartupHooks::Get().luaStartInit);
    };
    VQRCo::WaitForFrame(2, startInterpreter, kLuaStartWait);
}

void VQRApp::LuaCallback() {
    const StartupHooks& hooks = StartupHooks::Get();
    // The tests run from left to right: the hook must exist before it can be asked for an
    // interpreter, and without an interpreter no chunk is run.
    if (hooks.hasInterpreter && hooks.hasInterpreter() && hooks.runLuaChunk) hooks.runLuaChunk("_G.__PLAYER_CALL__()");
}

void VQRApp::ToggleFPS() {
    ShowFps = !ShowFps;
    SetFpsLabelActive();
}

void VQRApp::SetFpsLabelActive() {
    required(fpsCounter.get(), "VQRApp.FPSCounter").gameObject()->SetActive(ShowFps);
}

void VQRApp::Update() {
    if (NeedRestart) {
        // Cleared before the restart, so a restart that throws is not repeated every frame, and a
        // request made while it runs survives to the next Update.
        NeedRestart = false;
        RestartApp();
        // Touches are not looked at in the frame that restarts.
        return;
    }
    CheckTouches();
}

void VQRApp::CheckTouches() {
    if (Input::touchCount() == 5) {
        // Indices start at zero, so 4 is the fifth touch.
        const engine::Touch fifth = Input::GetTouch(4);
        if (fifth.phase == TouchPhase::Began) {
            // Storing the position arms the gesture. A fifth touch that begins at (300, 200) sets
            // x to 300, which passes the x >= 0 test when that touch ends.
            _touchOrigin = fifth.position;
        } else if (fifth.phase == TouchPhase::Ended && _touchOrigin.x >= 0) {
            // Disarms the gesture before the call, so another end without a new begin does
            // nothing.
            _touchOrigin = {-1, -1};
            LuaCallback();
        }
    }
    // Needs exactly one touch and an assigned handler; the handler gets the screen position with z
    // set to 0, once per touch, when it begins.
    if (Input::touchCount() == 1 && ClickParticle) {
        const engine::Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) ClickParticle({touch.position.x, touch.position.y, 0});
    }
}
