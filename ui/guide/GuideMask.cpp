/*
 * Paints the dim overlay and cuts holes in it, in two separate ways. Texture masks go through
 * DrawMask, which builds a fresh texture on each call; sprite masks go through DrawSpriteMask,
 * which keeps one texture, mTexture, and repairs the pixels listed in alphaPos before cutting
 * again. Both end in Show, so the widget displays whichever was drawn last. The Check methods test
 * the same mask lists without drawing.
 */
#include "ui/guide/GuideMask.h"

#include <algorithm>

#include "engine/images/TexturePixels.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Debug.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/guide/GuideSpriteMask.h"

GuideMask::MaskInfo::MaskInfo(int x, int y, std::shared_ptr<engine::Texture2D> texture, float scaleX, float scaleY)
    : X(x), Y(y), mTexture(std::move(texture)), mScaleX(scaleX), mScaleY(scaleY) {}

GuideMask::MaskInfo::MaskInfo(int x, int y, engine::SpriteWidget* sprite, float scaleX, float scaleY)
    : X(x), Y(y), mUISprite(sprite), mScaleX(scaleX), mScaleY(scaleY) {}

engine::TextureWidget* GuideMask::textureWidget() const { return gameObject()->GetComponent<engine::TextureWidget>(); }

void GuideMask::Show(const std::shared_ptr<engine::Texture2D>& texture) {
    // Pixel edits are applied before the widget gets the texture, so drawing code calls Show last.
    // The pointer must not be null.
    engine::TexturePixels::Apply(*texture);
    // Remembers what was handed to the widget, so that OnDestroy can tell whether the widget still
    // shows it.
    shown_ = texture;
    if (engine::TextureWidget* widget = textureWidget()) {
        widget->setMainTexture(texture);
        widget->MarkAsChanged();
    }
}

void GuideMask::InitTexture() {
    const engine::TextureWidget* widget = textureWidget();
    if (widget == nullptr) {
        engine::Debug::LogError("GuideMask needs a texture widget on its object");
        return;
    }
    mTexture = engine::TexturePixels::Blank("GuideMask", widget->width, widget->height);
    engine::TexturePixels::Fill(*mTexture, defaultColor);
    // The recorded positions belong to the previous texture; the new one is dim all over and has
    // nothing to repair.
    alphaPos.clear();
    Show(mTexture);
}

void GuideMask::AddMask(int x, int y, std::shared_ptr<engine::Texture2D> texture, float scaleX, float scaleY) {
    masks.emplace_back(x, y, std::move(texture), scaleX, scaleY);
}

void GuideMask::AddMask(const MaskInfo& mask) { masks.push_back(mask); }

void GuideMask::AddMask(int x, int y, engine::SpriteWidget* sprite, float scaleX, float scaleY) {
    // Sprite masks have a list of their own, so DrawMask and CheckPixel do not see them.
    maskSprites.emplace_back(x, y, sprite, scaleX, scaleY);
}

void GuideMask::ClearMask() {
    masks.clear();
    maskSprites.clear();
}

void GuideMask::DrawMask() {
    const engine::TextureWidget* widget = textureWidget();
    if (widget == nullptr) return;
    // This pass only warns; CutTextureMask skips the same masks silently.
    for (const MaskInfo& mask : masks) {
        if (mask.mTexture == nullptr || !engine::TexturePixels::IsReadable(*mask.mTexture))
            engine::Debug::LogWarning("GuideMask: a texture mask is missing or not readable; it cuts no hole");
    }
    // mTexture and alphaPos stay as they are, so a later DrawSpriteMask shows the sprite overlay
    // again, without the holes cut here.
    auto overlay = engine::TexturePixels::Blank("GuideMask", widget->width, widget->height);
    engine::TexturePixels::Fill(*overlay, defaultColor);
    // A mask can only cut inside its own bounds, so only those pixels are tested.
    for (const MaskInfo& mask : masks) CutTextureMask(mask, *overlay);
    Show(overlay);
}

void GuideMask::CutTextureMask(const MaskInfo& mask, engine::Texture2D& overlay) const {
    const engine::Texture2D* texture = mask.mTexture.get();
    if (texture == nullptr || !engine::TexturePixels::IsReadable(*texture)) return;
    // A mask may start outside the overlay: with mask.X -10 the loop begins at column 0, which
    // CheckSinglePixel reads as mask column 10.
    const int left = std::max(0, mask.X), top = std::max(0, mask.Y);
    // The sum is made in long long, so a mask placed far out cannot overflow an int before the
    // clipping.
    const int right = static_cast<int>(std::min<long long>(overlay.width() - 1, 0LL + mask.X + texture->width()));
    const int bottom = static_cast<int>(std::min<long long>(overlay.height() - 1, 0LL + mask.Y + texture->height()));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // Pixels that fail the test are left as they are, so the holes of overlapping masks
            // add up.
            if (CheckSinglePixel(mask, x, y)) engine::TexturePixels::SetPixel32(overlay, x, y, alphaColor);
        }
    }
}

// Gives the recorded pixels the dim colour back, which avoids refilling the whole texture. A
// position listed twice is simply set twice. Nothing is shown from here; DrawSpriteMask does that
// at its end.
void GuideMask::CleanAlphaPos() {
    if (mTexture != nullptr && engine::TexturePixels::IsReadable(*mTexture)) {
        for (const AlphaPos& p : alphaPos) engine::TexturePixels::SetPixel32(*mTexture, p.X, p.Y, defaultColor);
    }
    alphaPos.clear();
}

bool GuideMask::DrawOneSprite(const MaskInfo& mask, int overlayWidth, int overlayHeight) {
    const GuideSpriteMask source = GuideSpriteMask::Of(mask.mUISprite.get());
    if (!source) return false;
    for (int i = 0; i < source.sprite->height; ++i) {
        for (int j = 0; j < source.sprite->width; ++j) {
            const int x = mask.X + j;
            const int y = mask.Y + i;
            if (x < 0 || x >= overlayWidth || y < 0 || y >= overlayHeight) continue;
            const float m = source.RedAt(j, i);
            // The dimming fades with the mask's red value: with defaultColor.a 0.5, red 0 keeps
            // 0.5, red 0.25 gives 0.375 and red 1 gives 0. The pixel is set, not blended, so where
            // sprites overlap the later one decides.
            engine::TexturePixels::SetPixel32(
                *mTexture, x, y, engine::Color{alphaColor.r, alphaColor.g, alphaColor.b, defaultColor.a * (1 - m)});
            // Recorded even where the pixel stayed dim, so that the next CleanAlphaPos covers the
            // sprite's whole visible area.
            alphaPos.push_back({x, y});
        }
    }
    return true;
}

void GuideMask::DrawSpriteMask() {
    if (mTexture == nullptr) InitTexture();
    // InitTexture leaves mTexture null when the object has no texture widget.
    if (mTexture == nullptr) return;
    // The old holes are repaired before new ones are cut; the other way round the repair would
    // paint over the new ones.
    CleanAlphaPos();
    for (const MaskInfo& mask : maskSprites) {
        // A sprite that cannot be found stops the drawing: later masks are skipped.
        if (!DrawOneSprite(mask, mTexture->width(), mTexture->height())) {
            engine::Debug::LogWarning("GuideMask: a sprite mask is not in its atlas or has no readable alpha mask");
            break;
        }
    }
    // Reached after a break as well, so the repairs and the sprites drawn up to then are shown.
    Show(mTexture);
}

bool GuideMask::CheckSinglePixel(const MaskInfo& mask, int x, int y) const {
    const engine::Texture2D* texture = mask.mTexture.get();
    if (texture == nullptr || !engine::TexturePixels::IsReadable(*texture)) return false;
    if (x < mask.X || x > mask.X + texture->width() || y < mask.Y || y > mask.Y + texture->height()) return false;
    // The mask's position is subtracted to get its own pixel: x 130 with mask.X 100 reads column
    // 30. An alpha of exactly 0.5 is no hole.
    return engine::Color(engine::TexturePixels::GetPixel32(*texture, x - mask.X, y - mask.Y)).a > 0.5f;
}

bool GuideMask::CheckPixel(int x, int y) const {
    // With no masks in the list the answer is false.
    return std::any_of(masks.begin(), masks.end(), [&](const MaskInfo& m) { return CheckSinglePixel(m, x, y); });
}

bool GuideMask::CheckSingleSpritePixel(const MaskInfo& mask, int x, int y) const {
    const GuideSpriteMask source = GuideSpriteMask::Of(mask.mUISprite.get());
    if (!source) return false;
    const int dx = x - mask.X;
    const int dy = y - mask.Y;
    if (dx < 0 || dy < 0 || dx > source.sprite->width || dy > source.sprite->height) return false;
    if (source.sprite->x + dx < 0 || source.sprite->y + dy < 0) return false;
    // The soft edge that DrawOneSprite paints is cut to yes or no here: red 0.6 counts as a hole,
    // 0.5 does not.
    return source.RedAt(dx, dy) > 0.5f;
}

bool GuideMask::CheckSpritePixel(int x, int y) const {
    return std::any_of(maskSprites.begin(), maskSprites.end(),
                       [&](const MaskInfo& m) { return CheckSingleSpritePixel(m, x, y); });
}

void GuideMask::OnDestroy() {
    engine::TextureWidget* widget = textureWidget();
    // The widget is cleared only while it still shows this component's texture; one set by other
    // code since then stays.
    if (widget != nullptr && shown_ != nullptr && widget->mainTexture() == shown_) widget->setMainTexture(nullptr);
    shown_.reset();
    mTexture.reset();
}
