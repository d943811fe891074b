#pragma once
#include "engine/pipeline/VolumeComponent.h"

namespace engine {

// The pipeline's vignette: a darkening towards the screen's edges.
class Vignette : public VolumeComponent {
public:
    Vignette() { AddParameters({&color, &intensity, &smoothness}); }

    ColorParameter color{Color::black()};
    ClampedFloatParameter intensity{0, 0, 1};
    ClampedFloatParameter smoothness{0.2f, 0.01f, 1};

    bool IsActive() const override { return intensity.value() > 0; }
};

}  // namespace engine
