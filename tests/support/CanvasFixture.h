#pragma once
#include <memory>
#include <string>

#include "engine/bundle/RenderAssets.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/events/StandaloneInputModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Screen.h"
#include "tests/support/InjectedTouches.h"
#include "tests/support/TableFont.h"
#include "tests/support/WorldTest.h"

namespace testsupport {

// A world with one overlay canvas over a 400 x 300 screen, on top of the fixture `Base` (a
// WorldTest or one derived from it).
template <class Base>
class CanvasTestOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        engine::Screen::width = 400;
        engine::Screen::height = 300;
        canvasObject = engine::GameObject::CreateUI("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->UpdateRootRect();
    }
    void TearDown() override {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        Base::TearDown();
    }

    // A UI object of that size, centred at `at` (canvas units from the canvas centre).
    engine::GameObject* Element(const std::string& name, engine::Vector2 size, engine::Vector2 at = {},
                                engine::GameObject* parent = nullptr) {
        engine::GameObject* object =
            engine::GameObject::CreateUI(name, (parent ? parent : canvasObject)->transform());
        auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
        rect->setSizeDelta(size);
        rect->setAnchoredPosition(at);
        return object;
    }

    static std::shared_ptr<engine::Font> TableFont() { return testsupport::TableFont(); }

    // The event system and the canvas's raycaster, for tests that send input.
    void WithEvents() {
        engine::GameObject* system = engine::GameObject::Create("EventSystem");
        eventSystem = system->AddComponent<engine::EventSystem>();
        system->AddComponent<engine::StandaloneInputModule>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
    }
    // An image that catches raycasts.
    engine::Image* Target(const std::string& name, engine::Vector2 size, engine::Vector2 at = {},
                          engine::GameObject* parent = nullptr) {
        return Element(name, size, at, parent)->template AddComponent<engine::Image>();
    }
    // Screen point of a canvas position (the overlay canvas is centred on the screen).
    static engine::Vector2 Screen(engine::Vector2 at) { return {at.x + 200, at.y + 150}; }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* eventSystem = nullptr;
    InjectedTouches touches{this->world};
};

using CanvasTest = CanvasTestOn<WorldTest>;

}  // namespace testsupport
