#pragma once
#include "engine/math/Color.h"

namespace engine {

enum class AmbientMode { Skybox, Trilight, Flat, Custom };

// Scene-wide lighting values the framework sets at every start.
struct RenderSettings {
    inline static bool fog = true;
    inline static AmbientMode ambientMode = AmbientMode::Skybox;
    inline static Color ambientSkyColor{0.2f, 0.2f, 0.2f, 1};
};

}  // namespace engine
