#include "app/SubsystemWiring.h"

#include "core/lua/LuaManager.h"
#include "engine/widgets/WidgetCamera.h"
#include "resources/ResModuleHooks.h"
#include "ui/lua/UIExports.h"
#include "ui/text/FontInit.h"
#include "ui/text/TextComponents.h"

// The widget kit's UI camera reports screen-size changes; the Lua host passes them to the
// scripts' "OnScreenResize". The fonts per language load in the core's Run and go in the
// resource module's reset.
void WireUI(StartupHooks& hooks) {
    UIExports::Register();
    RegisterTextComponents();
    engine::WidgetCamera::onScreenResize = [](int deltaWidth, int deltaHeight) {
        if (LuaManager* host = LuaManager::Instance()) host->OnScreenResize(deltaWidth, deltaHeight);
    };
    hooks.fontInitialize = &FontInit::Initialize;
    ResModuleHooks::Get().fontInitReset = &FontInit::Reset;
}
