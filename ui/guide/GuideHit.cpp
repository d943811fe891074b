/*
 * Decides whether the overlay takes a touch by sampling the clip image's texture under it.
 * OnEnable puts Check into the hook of the GuideImage on the same object, which calls it from its
 * raycast test, and OnDisable empties the hook. Check goes from screen point to clip rectangle to
 * texture pixel.
 */
#include "ui/guide/GuideHit.h"

#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/images/TexturePixels.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "ui/guide/GuideImage.h"

bool GuideHit::Check(const engine::Vector2& screenPoint, engine::Camera* camera) const {
    const engine::RectTransform* clip = ClipTrans.get();
    if (clip == nullptr) return true;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*clip, screenPoint, camera, local)) return true;
    const auto* raw = clip->gameObject()->GetComponent<engine::RawImage>();
    const auto* texture = raw != nullptr ? dynamic_cast<const engine::Texture2D*>(raw->texture().get()) : nullptr;
    if (texture == nullptr || !engine::TexturePixels::IsReadable(*texture)) return true;
    const engine::Rect size = clip->rect();
    if (size.width == 0 || size.height == 0) return true;
    const int w = texture->width();
    const int h = texture->height();
    // The rectangle's local origin maps to the middle of the texture, and the offset then shifts
    // the result in texture pixels. With a texture 200 wide on a rectangle 100 wide, local.x 10
    // and offsetX 0 give 10 * 200 / 100 + 100 = 120.
    const float column = local.x * static_cast<float>(w) / size.width + static_cast<float>(w / 2 + offsetX);
    const float row = local.y * static_cast<float>(h) / size.height + static_cast<float>(h / 2 + offsetY);
    // Only pixels inside the texture are read (its width and height are one past the last).
    if (column < 0 || row < 0 || column >= static_cast<float>(w) || row >= static_cast<float>(h)) return true;
    const engine::Color pixel =
        engine::TexturePixels::GetPixel32(*texture, static_cast<int>(column), static_cast<int>(row));
    // A clip pixel fainter than the threshold keeps the touch on the overlay.
    return pixel.a < threshold;
}

void GuideHit::OnEnable() {
    if (auto* image = gameObject()->GetComponent<GuideImage>()) {
        // The lambda holds `this`, so the hook must be emptied before this component goes;
        // OnDestroy does that through OnDisable.
        image->hitCheck = [this](const engine::Vector2& point, engine::Camera* camera) { return Check(point, camera); };
    }
}

void GuideHit::OnDisable() {
    if (auto* image = gameObject()->GetComponent<GuideImage>()) image->hitCheck = nullptr;
}

engine::Component* GuideHit::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<GuideHit>();
    copy->threshold = threshold;
    copy->offsetX = offsetX;
    copy->offsetY = offsetY;
    copy->ClipTrans = ClipTrans;
    copy->setEnabled(enabled());
    return copy;
}
