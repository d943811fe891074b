/*
 * Builds a small widget scene in a fresh world. SetUp makes the camera and root panel on one
 * layer, Touchable hangs widgets with colliders below that root, and Screen turns positions into
 * screen pixels. The screen size and the resize callback are static and outlive the world, so
 * TearDown puts them back for later tests.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/bundle/RenderAssets.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Screen.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetCamera.h"
#include "tests/support/InjectedTouches.h"
#include "tests/support/TableFont.h"
#include "tests/support/WorldTest.h"

namespace testsupport {

// A widget UI on layer 5: a 400 x 300 screen, an orthographic UI camera that sees 1 world unit
// per pixel (the root is unscaled) and a root panel.
class WidgetTest : public WorldTest {
protected:
    static constexpr int kUILayer = 5;

    void SetUp() override {
        engine::Screen::width = 400;
        engine::Screen::height = 300;
        cameraObject = engine::GameObject::Create("UICamera");
        cameraObject->setLayer(kUILayer);
        cameraObject->transform()->setPosition({0, 0, -100});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // Half of the screen height, 300 / 2, which makes one world unit one pixel; change it
        // together with the height above and the offsets in Screen().
        camera->orthographicSize = 150;
        camera->cullingMask = 1 << kUILayer;
        uiCamera = cameraObject->AddComponent<engine::WidgetCamera>();
        root = engine::GameObject::Create("UI Root");
        root->setLayer(kUILayer);
        panel = root->AddComponent<engine::Panel>();
    }
    void TearDown() override {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::WidgetCamera::onScreenResize = nullptr;
    }

    // A widget of type T with a collider of its size, centred at `at` (pixels from the centre).
    template <class T = engine::Widget>
    T* Touchable(const std::string& name, int w, int h, engine::Vector2 at = {}, engine::GameObject* parent = nullptr) {
        // Without a parent the widget hangs below the root; with one, `at` counts from that
        // parent, not from the screen centre.
        engine::GameObject* object = engine::GameObject::Create(name, (parent ? parent : root)->transform());
        object->setLayer(kUILayer);
        object->transform()->setLocalPosition({at.x, at.y, 0});
        T* widget = object->AddComponent<T>();
        widget->width = w;
        widget->height = h;
        object->AddComponent<engine::BoxCollider>();
        widget->autoResizeBoxCollider = true;
        // Comes last because it needs the size set above and the collider already attached.
        widget->ResizeCollider();
        return widget;
    }
    // Moves the origin from the centre to a corner: {0, 0} becomes {200, 150}, half of 400 x 300.
    static engine::Vector2 Screen(engine::Vector2 at) { return {at.x + 200, at.y + 150}; }

    static std::shared_ptr<engine::Font> TableFont() { return testsupport::TableFont(); }

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::WidgetCamera* uiCamera = nullptr;
    engine::GameObject* root = nullptr;
    engine::Panel* panel = nullptr;
    InjectedTouches touches{world};
};

}  // namespace testsupport
