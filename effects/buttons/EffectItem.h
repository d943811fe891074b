#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Ref.h"

// One adjustment of a button's particle effect, chosen by `key`: "start_size", "shape",
// "start_color" or "mat" (by the button's colour), or, for metal buttons, the texture of the
// effect loaded from the path prefix `val`.
struct EffectItem {
    engine::Ref<engine::ParticleSystem> particle;
    std::string key;
    std::string val;
    std::string val2;
    std::vector<engine::Color> colors;
    std::vector<std::shared_ptr<engine::Material>> mats;
    std::shared_ptr<engine::Asset> loadedTexture;

    // Scales to the button's size; `index` picks the colour and the material. An index outside
    // the lists changes nothing and is logged.
    void Update(float tScaleX, float tScaleY, int index) const;
    // Loads the texture at `val` + texName for the effect's own material and scales the effect.
    // The item keeps the texture, since a material only points at its textures.
    void Update2(float tScaleX, float tScaleY, const std::string& texName);

    // The number written with a point as decimal separator, whatever the device's locale; 0 for
    // empty text (and, logged, for text that is no number); digits after a second point are
    // ignored.
    static float StringConvertFloat(std::string_view text);
};
