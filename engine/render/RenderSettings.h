#pragma once
#include <memory>

#include "engine/bundle/RenderAssets.h"
#include "engine/math/Color.h"

namespace engine {

enum class AmbientMode { Skybox, Trilight, Flat, Custom };
// Where reflections come from: the sky, or the cubemap in customReflection.
enum class DefaultReflectionMode { Skybox, Custom };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// Scene-wide lighting values: the framework sets them at every start, and a scene's baked
// lighting replaces them.
struct RenderSettings {
    inline static bool fog = true;
    inline static FogMode fogMode = FogMode::ExponentialSquared;
    inline static Color fogColor{0.5f, 0.5f, 0.5f, 1};
    inline static float fogDensity = 0.01f;
    inline static float fogStartDistance = 0;
    inline static float fogEndDistance = 300;
    inline static AmbientMode ambientMode = AmbientMode::Skybox;
    // The flat ambient light is the sky colour of the ambient gradient.
    inline static Color ambientSkyColor{0.2f, 0.2f, 0.2f, 1};
    inline static DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
    inline static std::shared_ptr<Cubemap> customReflection;
};

}  // namespace engine
