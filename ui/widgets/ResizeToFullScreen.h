#pragma once
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/widgets/Widget.h"

// Sizes a widget, when it starts, so that it covers the whole screen at its own aspect ratio.
class ResizeToFullScreen : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ResizeToFullScreen)
public:
    // The widget to size; the one on this object when not set.
    engine::Ref<engine::Widget> widget;

    void Start() override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
