#pragma once
#include <nlohmann/json.hpp>

#include "engine/scene/ScriptBehaviour.h"

// The wiring of a framework screen's button, as its template gives it: a click of the canvas
// button or widget button on this object calls the screen's OnClick with this object, or its
// OnClickClose. The screen is the nearest one above the button.
class ScreenButton : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ScreenButton)
public:
    enum class Call { OnClick = 0, OnClickClose = 1 };

    Call call = Call::OnClick;

    template <class Visit>
    static void VisitFields(Visit&& visit) {
        visit("call", &ScreenButton::call);
    }

    void Awake() override;
    // What the button's click does; also for a test or a script tapping it.
    void Fire();
    Component* CloneOnto(engine::GameObject& target) const override;
};

// A template names the call: "OnClick" or "OnClickClose".
void ReadValue(const nlohmann::json& fields, const char* key, ScreenButton::Call& out);
