#pragma once
#include <string>

#include "engine/canvas/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TreeRef.h"

// Small steps the framework dialogs share.
namespace dialogparts {

inline void SetText(const engine::TreeRef<engine::Text>& label, const engine::Component& owner, const std::string& text) {
    if (engine::Text* shown = label.Get(owner)) shown->setText(text);
}

inline void SetActive(const engine::TreeRef<engine::GameObject>& object, const engine::Component& owner, bool active) {
    if (engine::GameObject* found = object.Get(owner)) found->SetActive(active);
}

inline bool IsYes(const engine::GameObject* go) { return go != nullptr && go->name() == "btn_yes"; }

}  // namespace dialogparts
