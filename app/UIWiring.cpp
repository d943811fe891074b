#include "app/SubsystemWiring.h"

#include "core/lua/LuaManager.h"
#include "engine/html/HtmlEngine.h"
#include "engine/widgets/WidgetCamera.h"
#include "resources/ResModuleHooks.h"
#include "ui/UIComponentTemplates.h"
#include "ui/animation/UGUISpriteAnimation.h"
#include "ui/arabic/ArabicLabels.h"
#include "ui/lua/UIExports.h"
#include "ui/screens/UIManager.h"
#include "ui/text/FontInit.h"

// The widget kit's UI camera reports screen-size changes; the Lua host passes them to the
// scripts' "OnScreenResize". The start-up and the restart show the loading screen; the restart
// closes every framework screen first and empties the canvas flipbooks' shared sprite lists. The
// fonts per language load in the core's Run and go in the resource module's reset, after the
// HTML text device has released its fonts and images.
void WireUI(StartupHooks& hooks) {
    UIExports::Register();
    // Templates in bundles may carry the UI's lists, layouts, screens and texts.
    RegisterUIComponentTemplates();
    // Labels that opt in are shown right to left while the game language is Arabic; input fields
    // that show their text shape it on their label.
    InstallArabicLabels();
    UIManager::Forget();
    engine::WidgetCamera::onScreenResize = [](int deltaWidth, int deltaHeight) {
        if (LuaManager* host = LuaManager::Instance()) host->OnScreenResize(deltaWidth, deltaHeight);
    };
    hooks.showLoading = [] { UIManager::ShowLoading(); };
    hooks.closeAllScreens = &UIManager::CloseAll;
    hooks.clearSpriteAnimationAtlasCache = &UGUISpriteAnimation::ClearPool;
    hooks.fontInitialize = &FontInit::Initialize;
    ResModuleHooks::Get().htmlDeviceRelease = &engine::HtmlEngine::Release;
    ResModuleHooks::Get().fontInitReset = &FontInit::Reset;
}
