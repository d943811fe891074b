#pragma once
#include "engine/canvas/events/EventSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// Feeds the click trail with the canvas objects that touches press: on start it finds the
// event system of the object named "EventSystem" and has it report each pressed object to
// the Lua host, as a window record named after the raycaster's object.
class EventSystemCheckClick : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(EventSystemCheckClick)
public:
    engine::Ref<engine::EventSystem> sys;
    void Start() override;
};
