/*
 * Builds the world that screen tests run in: the sample's screen templates packed into bundles,
 * the core objects, and two canvases that screens can hang under. SetUp registers components and
 * creates the roots first, then packs the templates, lets a derived test add its own through
 * AddBundles, and installs everything in one go. TearDown returns the static state to its
 * defaults, because it outlives the test object. The static helpers look up objects, texts and
 * rects by their path below a screen.
 */
#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/VQRCo.h"
#include "core/VQRCore.h"
#include "core/VQRScheduler.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Screen.h"
#include "engine/templates/KitComponents.h"
#include "tests/support/LoaderFixture.h"
#include "tests/support/TestFiles.h"
#include "ui/screens/ScreenComponents.h"
#include "ui/screens/UIManager.h"

namespace screentest {

namespace fs = std::filesystem;

// Each name serves both as the template's file name and as the last part of its bundle url.
inline const std::string kScreenNames[] = {"ui_loading",         "ui_splash",      "ui_ko_inform",
                                           "ui_alert",           "ui_account_banned", "ui_account_delete",
                                           "ui_update_announce", "ui_auto_repair", "ui_auto_repair_res"};

// The screen templates the sample package ships, packed into the data directory as the
// sample's bundles hold them, with the logos of two languages.
inline void AddScreenTemplates(packfixture::SourceFolder& source) {
    const fs::path templates = fs::path(VQR_SAMPLE_SOURCE) / "res/prefabs/loading";
    for (const std::string& name : kScreenNames) {
        const std::string file = "src/" + name + ".prefab";
        source.File(file, testsupport::ReadFile(templates / (name + ".prefab")));
        // The outer braces of assets hold a single object, so the JSON value is an array with one
        // entry.
        source.Bundle({{"url", "prefabs/loading/" + name + ".bytes"}, {"assets", {{{"file", file}, {"type", "GameObject"}}}}});
    }
    // Sixteen 0xff bytes are 2 x 2 pixels of four channels, opaque white; both logos share them.
    source.File("src/pixels.rgba", std::string(16, '\xff'));
    for (const char* lang : {"en_en", "zh_tw"}) {
        const std::string name = std::string("logo_qd_loading_") + lang;
        source.Bundle({{"url", "textures/logo/" + name + ".bytes"},
                       {"assets", {{{"file", "src/pixels.rgba"}, {"type", "Texture2D"}, {"width", 2}, {"height", 2}, {"name", name}}}}});
    }
}

// A world with the scheduler, the core and both UI roots of the first scene (screen-sized
// canvases), the resource module over the packed screen templates, and the screens' template
// components registered.
class ScreenTest : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // Set before the roots are made, because their canvases take their size from the screen. A
        // derived test can pick another size by changing the two members before SetUp runs.
        engine::Screen::width = screenWidth;
        engine::Screen::height = screenHeight;
        engine::RegisterKitComponents();
        RegisterScreenComponents();
        engine::GameObject::Create("VQRScheduler")->AddComponent<VQRScheduler>();
        engine::GameObject::Create("VQRCore")->AddComponent<VQRCore>();
        VQRCore::GameLang = "en_en";
        uiCanvas = Root("UICanvas", "UICanvas");
        loadingRoot = Root("LoadingUI", "LNgui");
        packfixture::SourceFolder source = Source();
        AddScreenTemplates(source);
        // Has to come before Install, which takes the source with all bundles already added.
        AddBundles(source);
        Install(source);
    }
    void TearDown() override {
        // Screens are closed while the world still exists; the base class takes that down last.
        UIManager::CloseAll();
        UIManager::Forget();
        UIManager::changeUIRoot = false;
        UIManager::isPostUI = false;
        VQRCore::GameLang.clear();
        VQRCo::Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        LoaderTest::TearDown();
    }
    // More bundles for a test's own templates.
    virtual void AddBundles(packfixture::SourceFolder&) {}

    static engine::GameObject* Root(const char* name, const char* tag) {
        engine::GameObject* root = engine::GameObject::CreateUI(name);
        root->setTag(tag);
        root->AddComponent<engine::Canvas>()->UpdateRootRect();
        return root;
    }
    // Returns null for a path that does not exist, so a caller that dereferences the result needs
    // a path it knows to be there.
    static engine::GameObject* Child(const engine::Component& screen, const char* path) {
        engine::Transform* found = screen.transform()->Find(path);
        return found != nullptr ? found->gameObject() : nullptr;
    }
    // A missing object or text yields a marker holding the path, so a failed comparison says what
    // was not found instead of crashing.
    static std::string TextAt(const engine::Component& screen, const char* path) {
        engine::GameObject* object = Child(screen, path);
        engine::Text* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text() : "<no text at " + std::string(path) + ">";
    }
    // Null both for a missing object and for one whose transform is not a RectTransform.
    static engine::RectTransform* RectAt(const engine::Component& screen, const char* path) {
        engine::GameObject* object = Child(screen, path);
        return object != nullptr ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
    }

    int screenWidth = 1920;
    int screenHeight = 1080;
    engine::GameObject* uiCanvas = nullptr;
    engine::GameObject* loadingRoot = nullptr;
};

}  // namespace screentest
