/*
 * Filters touches on a canvas image. IsRaycastLocationValid first needs the point inside the
 * rectangle, then asks hitCheck if one is set and AlphaTest otherwise, which samples the sprite's
 * texture. An image without a sprite takes the touch before any of this.
 */
#include "ui/guide/GuideImage.h"

#include "engine/canvas/RectTransformUtility.h"
#include "engine/images/TexturePixels.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Debug.h"

bool GuideImage::IsRaycastLocationValid(const engine::Vector2& screenPoint, engine::Camera* eventCamera) {
    if (sprite() == nullptr) return true;
    const engine::RectTransform* rect = rectTransform();
    engine::Vector2 local;
    if (rect == nullptr || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, eventCamera, local))
        return false;
    if (!rect->rect().Contains(local)) return false;
    // The hook gets the screen point, not `local`, because GuideHit projects it onto a rectangle
    // of its own.
    if (hitCheck) return hitCheck(screenPoint, eventCamera);
    return AlphaTest(local);
}

bool GuideImage::AlphaTest(const engine::Vector2& local) const {
    // At the default of 0 the texture is not looked at, so it need not be readable.
    if (alphaHitTestMinimumThreshold <= 0) return true;
    // The caller has already ruled out a null sprite.
    const engine::Sprite& shown = *sprite();
    const engine::Texture2D* texture = shown.texture();
    if (texture == nullptr || !engine::TexturePixels::IsReadable(*texture)) {
        engine::Debug::LogError(
            "Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot be read. "
            "Also make sure to disable sprite packing for this sprite.");
        return true;
    }
    // From the rectangle's corner to the sprite's area on its texture.
    const engine::Rect area = rectTransform()->rect();
    const engine::SpriteRect& r = shown.rect();
    // Take a rectangle starting at -50 and 100 wide, a sprite area at r.x 10 and 20 wide, and a
    // texture 40 wide: local.x 0 lies halfway, so u = (10 + 0.5 * 20) / 40 = 0.5.
    const float u = (static_cast<float>(r.x) + (local.x - area.x) / area.width * static_cast<float>(r.width)) /
                    static_cast<float>(texture->width());
    const float v = (static_cast<float>(r.y) + (local.y - area.y) / area.height * static_cast<float>(r.height)) /
                    static_cast<float>(texture->height());
    return engine::TexturePixels::GetPixelBilinear(*texture, u, v).a >= alphaHitTestMinimumThreshold;
}

engine::Component* GuideImage::CloneOnto(engine::GameObject& target) const {
    // hitCheck is not copied, as it is bound to a component of the source object; a GuideHit on
    // the copy sets its own in OnEnable.
    auto* copy = target.AddComponent<GuideImage>();
    CopyImageTo(*copy);
    copy->alphaHitTestMinimumThreshold = alphaHitTestMinimumThreshold;
    return copy;
}
