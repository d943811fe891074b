#pragma once
#include <string>

#include "engine/scene/ScriptBehaviour.h"

namespace engine {
class GameObject;
}

// The base of every framework screen: the name UIManager built it under and the two click
// operations its template's buttons call.
class UIBase : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(UIBase)
public:
    const std::string& UIName() const { return _uiName; }
    void setUIName(std::string name) { _uiName = std::move(name); }

    // The clicked button's object.
    virtual void OnClick(engine::GameObject* go);
    virtual void OnClickClose();

    // Asks UIManager to close this screen.
    void Close();
    // Destroys the screen's object: it reads as gone at once and is freed at the end of the
    // frame, so a screen may close itself from inside its own click or wait.
    void Dispose();

private:
    std::string _uiName;
};
