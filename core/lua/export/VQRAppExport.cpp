/*
 * Binds three application components to Lua: DontDestroyOnLoad, VQRApp derived from it, and
 * FPSCounter.
 */
#include "core/lua/export/VQRAppExport.h"

#include "core/DontDestroyOnLoad.h"
#include "core/FPSCounter.h"
#include "core/VQRApp.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Behaviour.h"

void VQRAppExport::Register(lua_State* L) {
    // The base is registered ahead of VQRApp, which names it below. It adds no members of its own.
    LuaClass<DontDestroyOnLoad>(L, "DontDestroyOnLoad").Base<engine::Behaviour>();
    LuaClass<VQRApp>(L, "VQRApp")
        .Base<DontDestroyOnLoad>()
        .StaticProperty("NeedRestart", &VQRApp::NeedRestart, &VQRApp::NeedRestart)
        .StaticProperty("ShowFps", &VQRApp::ShowFps, &VQRApp::ShowFps)
        .StaticProperty("ClickParticle", &VQRApp::ClickParticle, &VQRApp::ClickParticle)
        .StaticProperty("FrameRate", &VQRApp::FrameRate, &VQRApp::SetFrameRate)
        .Method("ToggleFPS", &VQRApp::ToggleFPS)
        .Delegate("Vector3Delegate");
    // FPSLabel needs lambdas because the member is a wrapper: reading unwraps it to a plain
    // pointer, and writing assigns the pointer back into it.
    LuaClass<FPSCounter>(L, "FPSCounter")
        .Base<engine::Behaviour>()
        .Method("GetFps", &FPSCounter::GetFps)
        .Property("FPSLabel", [](FPSCounter& counter) { return counter.FPSLabel.get(); },
                  [](FPSCounter& counter, engine::Text* label) { counter.FPSLabel = label; });
}
