#pragma once
#include <memory>
#include <vector>

#include "engine/bundle/Asset.h"

namespace engine {

// One baked lightmap slot: the colour lightmap, its direction map and its shadow mask.
struct LightmapData {
    std::shared_ptr<Texture2D> lightmapColor;
    std::shared_ptr<Texture2D> lightmapDir;
    std::shared_ptr<Texture2D> shadowMask;
};

enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

// The scene's baked lighting: the lightmap slots renderers index into and the light probes.
struct LightmapSettings {
    inline static std::vector<LightmapData> lightmaps;
    inline static LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
    inline static std::shared_ptr<Asset> lightProbes;
};

}  // namespace engine
