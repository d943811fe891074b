/*
 * Connects script callbacks to the events of canvas controls. Click, toggle and input helpers
 * attach to a component that must already exist and do nothing without it, while the drag and
 * press helpers add the component they need. Drag events pass through addEntry, which finds or
 * creates the object's event trigger. Link taps run from a HyperlinkText to the script's function
 * or, by default, to OnUrlClick, which checks the address before opening it.
 */
#include "ui/UIEventUtils.h"

#include <stdexcept>

#include "core/VQRLog.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/events/EventTrigger.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Application.h"
#include "platform/VQRSDK.h"
#include "ui/text/HyperlinkText.h"
#include "ui/LinkTargets.h"

using engine::GameObject;

namespace {

template <class T>
T* componentOf(GameObject* object) {
    // Gives null for an absent or destroyed object as well as for a missing component, so callers
    // need a single test.
    return object != nullptr && !object->IsDestroyed() ? object->GetComponent<T>() : nullptr;
}

// Reuses an existing trigger, so several drag callbacks on one object share one component.
engine::EventTrigger* triggerOf(GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) return nullptr;
    auto* trigger = object->GetComponent<engine::EventTrigger>();
    return trigger ? trigger : object->AddComponent<engine::EventTrigger>();
}

void addEntry(GameObject* object, engine::EventTriggerType type, std::function<void(engine::BaseEventData&)> call) {
    // Tested before triggerOf, so an empty callback does not leave a needless trigger on the
    // object.
    if (!call) return;
    if (engine::EventTrigger* trigger = triggerOf(object)) trigger->AddEntry(type).callback.AddListener(std::move(call));
}

}  // namespace

// Guide clicks have their own listener list, separate from onClick: removing the listeners of one
// leaves the other untouched.
void UIEventUtils::BtnGuideClick(GameObject* object, Action function) {
    auto* button = componentOf<engine::Button>(object);
    if (button != nullptr && function) button->onGuideClick().AddListener(std::move(function));
}

// The caller supplies a test that picks the listeners to remove, not the function itself.
void UIEventUtils::BtnRemoveGuideClick(GameObject* object, const ActionMatch& same) {
    if (auto* button = componentOf<engine::Button>(object)) button->onGuideClick().RemoveListenerIf(same);
}

void UIEventUtils::BtnRemoveAllGuideClick(GameObject* object) {
    if (auto* button = componentOf<engine::Button>(object)) button->onGuideClick().RemoveAllListeners();
}

void UIEventUtils::BtnClick(GameObject* object, Action function) {
    auto* button = componentOf<engine::Button>(object);
    if (button != nullptr && function) button->onClick().AddListener(std::move(function));
}

void UIEventUtils::BtnRemoveClick(GameObject* object, const ActionMatch& same) {
    if (auto* button = componentOf<engine::Button>(object)) button->onClick().RemoveListenerIf(same);
}

void UIEventUtils::Drag(GameObject* object, std::function<void(float, float)> function) {
    // This test cannot be left to addEntry: the lambda below is never empty, so an empty function
    // would be registered and throw when the drag arrives. BeginDrag and EndDrag check first for
    // the same reason.
    if (!function) return;
    addEntry(object, engine::EventTriggerType::Drag, [function = std::move(function)](engine::BaseEventData& data) {
        // An event without pointer data still reaches the callback, with a default delta.
        const auto* pointer = dynamic_cast<const engine::PointerEventData*>(&data);
        const engine::Vector2 delta = pointer ? pointer->delta : engine::Vector2{};
        function(delta.x, delta.y);
    });
}

void UIEventUtils::BeginDrag(GameObject* object, Action function) {
    if (!function) return;
    addEntry(object, engine::EventTriggerType::BeginDrag, [function = std::move(function)](engine::BaseEventData&) { function(); });
}

void UIEventUtils::EndDrag(GameObject* object, Action function) {
    if (!function) return;
    addEntry(object, engine::EventTriggerType::EndDrag, [function = std::move(function)](engine::BaseEventData&) { function(); });
}

void UIEventUtils::OnPress(GameObject* object, std::function<void(bool)> function) {
    if (object == nullptr || object->IsDestroyed()) return;
    auto* button = object->GetComponent<engine::Button>();
    // Unlike BtnClick, this makes an object without a button pressable by adding one.
    if (button == nullptr) button = object->AddComponent<engine::Button>();
    button->CreatePressEvent().AddListener(std::move(function));
}

void UIEventUtils::BtnRemovePressAll(GameObject* object) {
    auto* button = componentOf<engine::Button>(object);
    if (button == nullptr) return;
    // OnPress can return null when there is no press event; asking through it, not
    // CreatePressEvent, means removal creates nothing.
    if (auto* press = button->OnPress()) press->RemoveAllListeners();
}

void UIEventUtils::SliderOnValueChanged(engine::Slider* slider, std::function<void(float)> function) {
    // An absent slider throws here, as an absent scroll view does below, whereas the helpers that
    // take a game object return silently.
    if (slider == nullptr || slider->IsDestroyed()) throw std::invalid_argument("SliderOnValueChanged: the slider is absent");
    slider->onValueChanged.AddListener(std::move(function));
}

void UIEventUtils::ScrollRectOnValueChanged(engine::ScrollRect* scroll, std::function<void(float, float)> function) {
    if (scroll == nullptr || scroll->IsDestroyed()) throw std::invalid_argument("ScrollRectOnValueChanged: the scroll view is absent");
    if (!function) return;
    // Unpacks the position into two numbers, so the script's function needs no vector type.
    scroll->onValueChanged.AddListener([function = std::move(function)](engine::Vector2 p) { function(p.x, p.y); });
}

// Listeners add up: calling this twice with the same function makes it run twice per change. The
// input helpers below behave alike.
void UIEventUtils::ToggleChange(GameObject* object, std::function<void(bool)> function) {
    if (auto* toggle = componentOf<engine::Toggle>(object)) toggle->onValueChanged.AddListener(std::move(function));
}

void UIEventUtils::InputChange(GameObject* object, std::function<void(const std::string&)> function) {
    if (auto* field = componentOf<engine::InputField>(object)) field->onValueChanged.AddListener(std::move(function));
}

void UIEventUtils::InputEditEnd(GameObject* object, std::function<void(const std::string&)> function) {
    if (auto* field = componentOf<engine::InputField>(object)) field->onEndEdit.AddListener(std::move(function));
}

void UIEventUtils::InputKeyboardActive(GameObject* object, std::function<void(bool)> function) {
    if (auto* field = componentOf<engine::InputField>(object)) field->onKeyboardActive.AddListener(std::move(function));
}

void UIEventUtils::SetUrlTouch(GameObject* object, std::function<void(const std::string&)> function) {
    auto* text = componentOf<HyperlinkText>(object);
    if (text == nullptr) return;
    // An empty function selects OnUrlClick. A supplied one receives the target exactly as written
    // in the text, so the web link check does not apply to it.
    text->onHrefClick.AddListener(function ? std::move(function) : std::function<void(const std::string&)>(&UIEventUtils::OnUrlClick));
}

void UIEventUtils::OnUrlClick(const std::string& url) {
    // The check precedes both ways of opening, so neither the SDK nor the engine gets a target
    // that IsWebLink refused. The warning logs the target without its query.
    if (!linktargets::IsWebLink(url)) {
        VQRLog::Warning("UI", "link not opened, only http and https links are: {0}", linktargets::WithoutQuery(url));
        return;
    }
    // The platform SDK takes precedence when it exists; the engine's opener is the fallback, and
    // the return keeps the address from being opened twice.
    if (VQRSDK* sdk = VQRSDK::Instance()) {
        sdk->OpenURL(url);
        return;
    }
    engine::Application::OpenURL(url);
}
