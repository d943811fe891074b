/*
 * Finds the alpha-mask texture behind a sprite widget and reads single pixels from it for
 * GuideMask. Of gathers the sprite and the texture, or returns an empty result that tests false;
 * RedAt dereferences both, so it may be called only on a result that tests true.
 */
#include "ui/guide/GuideSpriteMask.h"

#include "engine/bundle/RenderAssets.h"
#include "engine/images/TexturePixels.h"
#include "engine/widgets/SpriteWidget.h"

GuideSpriteMask GuideSpriteMask::Of(const engine::SpriteWidget* widget) {
    if (widget == nullptr) return {};
    const engine::WidgetAtlas* atlas = widget->atlas.get();
    const engine::WidgetSprite* sprite = widget->GetAtlasSprite();
    if (atlas == nullptr || sprite == nullptr || atlas->material == nullptr) return {};
    const auto found = atlas->material->textures.find("_AlphaTex");
    if (found == atlas->material->textures.end()) return {};
    auto* alpha = dynamic_cast<engine::Texture2D*>(found->second.get());
    if (alpha == nullptr || !engine::TexturePixels::IsReadable(*alpha)) return {};
    // Both are borrowed pointers; the result keeps neither the sprite nor the texture alive.
    return {sprite, alpha};
}

// With an alpha texture 512 high and a sprite at y 100 that is 50 high, row 0 reads texture row 0
// + 512 - 100 - 50 = 362 and row 49 reads 411.
float GuideSpriteMask::RedAt(int column, int row) const {
    // The atlas places sprites from its top-left corner; texture rows run from the bottom.
    const engine::Color pixel = engine::TexturePixels::GetPixel32(*alpha, sprite->x + column,
                                                                  row + alpha->height() - sprite->y - sprite->height);
    return pixel.r;
}
