#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
class ScrollRect;
class Slider;
}  // namespace engine

// Binds script functions to the kits' events. Where the object lacks the component a function
// needs, the function does nothing; the listeners live in the kits' events.
class UIEventUtils {
public:
    using Action = std::function<void()>;
    // Tells whether a listener already in an event is the one to remove.
    using ActionMatch = std::function<bool(const Action&)>;

    static void BtnGuideClick(engine::GameObject* object, Action function);
    static void BtnRemoveGuideClick(engine::GameObject* object, const ActionMatch& same);
    static void BtnRemoveAllGuideClick(engine::GameObject* object);
    static void BtnClick(engine::GameObject* object, Action function);
    static void BtnRemoveClick(engine::GameObject* object, const ActionMatch& same);

    // Each call adds an entry to the object's event trigger (added when missing).
    static void Drag(engine::GameObject* object, std::function<void(float, float)> function);
    static void BeginDrag(engine::GameObject* object, Action function);
    static void EndDrag(engine::GameObject* object, Action function);

    // Adds a canvas button when the object has none, and its press event when it has none.
    static void OnPress(engine::GameObject* object, std::function<void(bool)> function);
    static void BtnRemovePressAll(engine::GameObject* object);

    // An absent slider or scroll view throws std::invalid_argument.
    static void SliderOnValueChanged(engine::Slider* slider, std::function<void(float)> function);
    static void ScrollRectOnValueChanged(engine::ScrollRect* scroll, std::function<void(float, float)> function);
    static void ToggleChange(engine::GameObject* object, std::function<void(bool)> function);
    static void InputChange(engine::GameObject* object, std::function<void(const std::string&)> function);
    static void InputEditEnd(engine::GameObject* object, std::function<void(const std::string&)> function);
    static void InputKeyboardActive(engine::GameObject* object, std::function<void(bool)> function);

    // Links of the object's hyperlink text go to the function, or to the default handler.
    static void SetUrlTouch(engine::GameObject* object, std::function<void(const std::string&)> function = {});
    // The default link handler: opens http and https links (they come from other players'
    // text) through the SDK bridge when it exists, else through the engine; anything else is
    // logged and dropped.
    static void OnUrlClick(const std::string& url);
};
