#pragma once
#include <memory>

#include "engine/bundle/RenderAssets.h"
#include "engine/math/Color.h"

namespace engine {

enum class AmbientMode { Skybox, Trilight, Flat, Custom };
// Where reflections come from: the sky, or the cubemap in customReflection.
enum class DefaultReflectionMode { Skybox, Custom };

// Scene-wide lighting values the framework sets at every start.
struct RenderSettings {
    inline static bool fog = true;
    inline static AmbientMode ambientMode = AmbientMode::Skybox;
    inline static Color ambientSkyColor{0.2f, 0.2f, 0.2f, 1};
    inline static DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
    inline static std::shared_ptr<Cubemap> customReflection;
};

}  // namespace engine
