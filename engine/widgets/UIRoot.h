#pragma once

#include "engine/scene/ScriptBehaviour.h"

namespace engine {

// The root of a widget-kit UI: it scales its object so that the screen's height maps to the
// height the UI was made for (2 / active height, as the UI camera's orthographic view expects).
class UIRoot : public ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(UIRoot)
public:
    enum class Scaling { Flexible, Constrained, ConstrainedOnMobiles };

    Scaling scalingStyle = Scaling::Constrained;
    int manualWidth = 1280;
    int manualHeight = 720;
    int minimumHeight = 320;
    int maximumHeight = 1536;
    bool fitWidth = false;
    bool fitHeight = true;

    // The height in UI units that the screen shows.
    int activeHeight() const;
    // UI units per screen pixel.
    float pixelSizeAdjustment() const;
    void UpdateScale();

    void Awake() override { UpdateScale(); }
    void Update() override { UpdateScale(); }
    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
