#pragma once
#include <string>

#include "engine/canvas/Text.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// Shows the frame rate, recomputed every 0.3 s of real time.
class FPSCounter : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(FPSCounter)
public:
    float GetFps() const { return _frameRate; }
    void Update() override;

    // The label's text for a rate: green from 20 frames per second up, dark below.
    static std::string FormatLabel(float frameRate);

    engine::Ref<engine::Text> FPSLabel;

private:
    double _lastShowTime = 0;
    float _showDeltaTime = 0.3f;
    int _frame = 0;
    float _frameRate = 0;
};
