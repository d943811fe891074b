/*
 * Builds the objects the client starts from and returns references to the ones its callers need.
 * The service singletons come first, then the Lua host, the input and canvas roots, and the frame
 * counter. The app object comes last, when everything it may look for exists.
 */
#include "app/FirstScene.h"

#include "core/VQRCrashlytics.h"
#include "core/lua/LuaManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/events/StandaloneInputModule.h"
#include "engine/scene/GameObject.h"
#include "platform/VQRNotification.h"
#include "platform/VQRSDK.h"
#include "resources/ResModule.h"

using engine::GameObject;

namespace {

// The tag is set along with the name because the two can differ, as with LoadingUI and its tag
// LNgui.
GameObject* createTaggedRoot(const char* name, const char* tag) {
    GameObject* root = GameObject::CreateUI(name);
    root->setTag(tag);
    return root;
}

// A screen-sized canvas that takes taps: the framework's screens are built under these roots.
void makeTappableCanvas(GameObject& root) {
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();
}

}  // namespace

FirstScene BuildFirstScene() {
    FirstScene scene;
    scene.scheduler = GameObject::Create("VQRScheduler")->AddComponent<VQRScheduler>();
    scene.core = GameObject::Create("VQRCore")->AddComponent<VQRCore>();
    GameObject::Create("ResModule")->AddComponent<ResModule>();
    GameObject::Create("VQRCrashlytics")->AddComponent<VQRCrashlytics>();
    GameObject::Create(VQRSDK::kObjectName)->AddComponent<VQRSDK>();
    GameObject::Create("VQRNotification")->AddComponent<VQRNotification>();
    GameObject* lua = GameObject::Create("LuaManager");
    // Marked before the component is added, so the Lua host lives on an object that already
    // survives scene loads.
    engine::DontDestroyOnLoad(lua);
    lua->AddComponent<LuaManager>();

    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    GameObject* uiCanvas = createTaggedRoot("UICanvas", "UICanvas");
    makeTappableCanvas(*uiCanvas);
    makeTappableCanvas(*createTaggedRoot("LoadingUI", "LNgui"));
    // This root gets neither a canvas nor a raycaster, unlike the two above.
    createTaggedRoot("Loading3DUI", "LNgui3D");

    GameObject* label = GameObject::CreateUI("FPSLabel", uiCanvas->transform());
    scene.fps = label->AddComponent<FPSCounter>();
    scene.fps->FPSLabel = label->AddComponent<engine::Text>();
    // The label only shows text; as a raycast target it would take taps meant for the UI beneath
    // it.
    scene.fps->FPSLabel->raycastTarget = false;

    GameObject* app = GameObject::Create("VQRApp");
    // The scene is heard from the app object; the audio manager switches this listener.
    app->AddComponent<engine::AudioListener>();
    scene.app = app->AddComponent<VQRApp>();
    // Set after AddComponent, so VQRApp cannot count on the counter while it wakes, only from its
    // start on the first frame.
    scene.app->fpsCounter = scene.fps.get();
    return scene;
}
