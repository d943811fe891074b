#include "app/SubsystemWiring.h"

#include "core/lua/LuaManager.h"
#include "engine/widgets/WidgetCamera.h"
#include "ui/UIComponentTemplates.h"
#include "ui/lua/UIExports.h"

// The widget kit's UI camera reports screen-size changes; the Lua host passes them to the
// scripts' "OnScreenResize".
void WireUI(StartupHooks&) {
    UIExports::Register();
    // Templates in bundles may carry the UI's lists and layouts.
    RegisterUIComponentTemplates();
    engine::WidgetCamera::onScreenResize = [](int deltaWidth, int deltaHeight) {
        if (LuaManager* host = LuaManager::Instance()) host->OnScreenResize(deltaWidth, deltaHeight);
    };
}
