#pragma once
#include <functional>
#include <string>

#include "engine/canvas/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TreeRef.h"

// Small steps the framework screens and dialogs share.
namespace dialogparts {

// Either kit's label.
template <class Label>
void SetText(const engine::TreeRef<Label>& label, const engine::Component& owner, const std::string& text) {
    if (Label* shown = label.Get(owner)) shown->setText(text);
}

inline void SetActive(const engine::TreeRef<engine::GameObject>& object, const engine::Component& owner, bool active) {
    if (engine::GameObject* found = object.Get(owner)) found->SetActive(active);
}

inline bool IsYes(const engine::GameObject* go) { return go != nullptr && go->name() == "btn_yes"; }

// The answer of a clicked button: the callback is taken before the screen closes (an answer
// may show the screen again), then called with whether the button was "btn_yes".
template <class Screen>
void Answer(Screen& screen, const std::function<void(bool)>& callback, const engine::GameObject* go,
            bool close = true) {
    const bool yes = IsYes(go);
    const std::function<void(bool)> answer = callback;
    if (close) screen.Close();
    if (answer) answer(yes);
}

}  // namespace dialogparts
