#pragma once
#include "engine/bundle/Asset.h"
#include "engine/widgets/WidgetAtlas.h"

namespace engine {
class SpriteWidget;
}

// What a sprite mask reads: the sprite's area on its atlas and the atlas material's alpha-mask
// texture ("_AlphaTex"). Both null when the sprite, its atlas, the material or the texture is
// missing or the texture cannot be read.
struct GuideSpriteMask {
    const engine::WidgetSprite* sprite = nullptr;
    engine::Texture2D* alpha = nullptr;

    static GuideSpriteMask Of(const engine::SpriteWidget* widget);
    explicit operator bool() const { return sprite != nullptr && alpha != nullptr; }
    // The red value of the mask pixel under sprite column `column` and row `row` (rows from the
    // sprite's bottom), clamped to the texture.
    float RedAt(int column, int row) const;
};
