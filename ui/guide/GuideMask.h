#pragma once
#include <memory>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {
class SpriteWidget;
class TextureWidget;
}  // namespace engine

// The tutorial overlay of the widget kit: a texture of its widget's size, dim everywhere but for
// holes cut from texture masks (their opaque pixels) or sprite masks (the grey levels of the
// sprite's alpha-mask texture, soft edges). Overlay pixel (0, 0) is the widget's bottom left.
// The overlay textures are this component's own and go with it.
class GuideMask : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(GuideMask)
public:
    struct MaskInfo {
        MaskInfo() = default;
        MaskInfo(int x, int y, std::shared_ptr<engine::Texture2D> texture, float scaleX, float scaleY);
        MaskInfo(int x, int y, engine::SpriteWidget* sprite, float scaleX, float scaleY);
        int X = 0;
        int Y = 0;
        std::shared_ptr<engine::Texture2D> mTexture;
        engine::Ref<engine::SpriteWidget> mUISprite;
        // Kept with the mask; drawing and testing do not use them.
        float mScaleX = 1;
        float mScaleY = 1;
    };
    struct AlphaPos {
        int X = 0;
        int Y = 0;
    };

    std::vector<MaskInfo> masks;
    std::vector<MaskInfo> maskSprites;
    std::shared_ptr<engine::Texture2D> mTexture;
    std::vector<AlphaPos> alphaPos;
    engine::Color defaultColor{0, 0, 0, 0.5f};
    engine::Color alphaColor{0, 0, 0, 0};

    void InitTexture();
    void AddMask(int x, int y, std::shared_ptr<engine::Texture2D> texture, float scaleX, float scaleY);
    void AddMask(const MaskInfo& mask);
    void AddMask(int x, int y, engine::SpriteWidget* sprite, float scaleX, float scaleY);
    void ClearMask();
    // A new overlay from the texture masks, shown at once (meant for one-off drawing).
    void DrawMask();
    // Repairs the pixels of the last sprite drawing, then cuts the sprite masks into the overlay.
    void DrawSpriteMask();
    void CleanAlphaPos();
    // Unreadable mask textures answer false (and are reported by the drawings).
    bool CheckPixel(int x, int y) const;
    bool CheckSinglePixel(const MaskInfo& mask, int x, int y) const;
    bool CheckSpritePixel(int x, int y) const;
    bool CheckSingleSpritePixel(const MaskInfo& mask, int x, int y) const;
    void SetDefaultColor(float r, float g, float b, float a) { defaultColor = {r, g, b, a}; }

    void OnDestroy() override;

private:
    engine::TextureWidget* textureWidget() const;
    void Show(const std::shared_ptr<engine::Texture2D>& texture);
    bool DrawOneSprite(const MaskInfo& mask, int overlayWidth, int overlayHeight);
    void CutTextureMask(const MaskInfo& mask, engine::Texture2D& overlay) const;
    std::shared_ptr<engine::Texture2D> shown_;
};
