/*
 * Holds the choice of sprite, type and fill, and turns it into a mesh. The setters compare first
 * and mark the graphic dirty on a real change; the later Rebuild calls OnPopulateMesh, which works
 * out the scale and texture coordinates and picks the ImageMesh routine for the type. Public
 * fields such as fillCenter have no setter, so a new value shows at the next rebuild, which the
 * caller has to request with SetVerticesDirty.
 */
#include "engine/canvas/Image.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/ImageMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {

// Divides the sprite's pixel rectangle by the texture size. A 64x32 sprite at (64, 32) on a
// 256x128 texture gets the outer rectangle (0.25, 0.25, 0.5, 0.5); with borders of 16 left and
// right and 8 top and bottom the inner one is (0.3125, 0.3125, 0.4375, 0.4375).
SpriteUV SpriteUV::Of(const Sprite& sprite) {
    const SpriteRect& r = sprite.rect();
    const Texture2D* texture = sprite.texture();
    // Without a usable texture the sprite's own size is the divisor, so a sprite at the origin
    // spans 0 to 1.
    const float tw = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : static_cast<float>(r.width);
    const float th = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : static_cast<float>(r.height);
    // Avoids dividing by zero; the default coordinates cover the full texture.
    if (tw <= 0 || th <= 0) return {};
    const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    const float x1 = x0 + static_cast<float>(r.width), y1 = y0 + static_cast<float>(r.height);
    SpriteUV uv;
    uv.outer = {x0 / tw, y0 / th, x1 / tw, y1 / th};
    uv.inner = {(x0 + sprite.borderLeft) / tw, (y0 + sprite.borderBottom) / th, (x1 - sprite.borderRight) / tw,
                (y1 - sprite.borderTop) / th};
    return uv;
}

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    SetAllDirty();
}

std::optional<std::string> Image::atlasName() const {
    if (!atlas) return std::nullopt;
    return atlas->name();
}

std::optional<std::string> Image::spriteName() const {
    if (!sprite_) return std::nullopt;
    return sprite_->name();
}

void Image::setSpriteName(const std::optional<std::string>& name) {
    if (!atlas || !name) return;
    // The result is set as it comes, so a null sprite from the atlas clears the image.
    setSprite(atlas->GetSprite(*name));
}

void Image::setType(Type type) {
    if (type_ == type) return;
    type_ = type;
    SetVerticesDirty();
}

void Image::setMirrorType(MirrorType type) {
    if (mirrorType_ == type) return;
    mirrorType_ = type;
    SetVerticesDirty();
}

void Image::setFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full image causes no rebuild.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

float Image::pixelsPerUnit() const {
    const float spritePixels = sprite_ ? sprite_->pixelsPerUnit : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit : 100.0f;
    // With 100 for both the sprite and the canvas and a multiplier of 2 this gives 2, so a sprite
    // 64 pixels wide takes 32 canvas units and its borders shrink by half as well.
    return spritePixels / reference * pixelsPerUnitMultiplier;
}

float Image::preferredWidth() const {
    return sprite_ ? static_cast<float>(sprite_->rect().width) / pixelsPerUnit() : 0;
}

float Image::preferredHeight() const {
    return sprite_ ? static_cast<float>(sprite_->rect().height) / pixelsPerUnit() : 0;
}

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!sprite_ || rect == nullptr) return;
    const float ppu = pixelsPerUnit();
    Vector2 size{static_cast<float>(sprite_->rect().width) / ppu, static_cast<float>(sprite_->rect().height) / ppu};
    if (type_ == Type::MirroredSimple) {
        // Horizontal doubles the width, Vertical the height and Quarter both: a 40x30 sprite at
        // one pixel per unit becomes 80x60 as a Quarter.
        if (mirrorType_ != MirrorType::Vertical) size.x *= 2;
        if (mirrorType_ != MirrorType::Horizontal) size.y *= 2;
    }
    // With both anchors at one point the rectangle no longer stretches with its parent, so the
    // size delta is the whole size.
    rect->setAnchorMax(rect->anchorMin());
    rect->setSizeDelta(size);
    SetAllDirty();
}

void Image::OnPopulateMesh(VertexHelper& mesh) {
    if (!sprite_) {
        // The kit's own types draw a plain rectangle without a sprite; the further ones nothing.
        if (type_ <= Type::Filled) Graphic::OnPopulateMesh(mesh);
        return;
    }
    const float ppu = pixelsPerUnit();
    ImageMesh::Input in{GetPixelAdjustedRect(), color(), *sprite_, SpriteUV::Of(*sprite_), ppu};
    using Slicing = ImageMesh::Slicing;
    switch (type_) {
        case Type::Simple: ImageMesh::Simple(in, preserveAspect, mesh); break;
        case Type::Sliced: ImageMesh::Sliced(in, fillCenter, mesh); break;
        case Type::Tiled: ImageMesh::Tiled(in, fillCenter, mesh); break;
        case Type::Filled: ImageMesh::Filled(in, {fillMethod, fillOrigin, fillAmount_, fillClockwise}, mesh); break;
        case Type::SlicedFilled: {
            // The multiplier does not apply to this type's borders.
            const float basePpu = pixelsPerUnitMultiplier != 0 ? ppu / pixelsPerUnitMultiplier : ppu;
            ImageMesh::SlicedFilled({in.rect, in.color, in.sprite, in.uv, basePpu}, fillCenter, fillAmount_, mesh);
            break;
        }
        // InverseSliced and MirroredSliced share one routine: the first sets the inverse flag and
        // passes no mirror, the second does the opposite.
        case Type::InverseSliced: ImageMesh::SpecialSliced(in, Slicing{fillCenter, preserveAspect, true, std::nullopt}, mesh); break;
        case Type::MirroredSimple: ImageMesh::Mirrored(in, preserveAspect, mirrorType_, mesh); break;
        case Type::MirroredSliced: ImageMesh::SpecialSliced(in, Slicing{fillCenter, preserveAspect, false, mirrorType_}, mesh); break;
    }
}

Component* Image::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Image>();
    CopyImageTo(*copy);
    return copy;
}

void Image::CopyImageTo(Image& copy) const {
    CopyMaskableTo(copy);
    // The sprite and the atlas are shared with the original, not duplicated.
    copy.sprite_ = sprite_;
    copy.atlas = atlas;
    copy.type_ = type_;
    copy.mirrorType_ = mirrorType_;
    copy.fillMethod = fillMethod;
    copy.fillOrigin = fillOrigin;
    copy.fillAmount_ = fillAmount_;
    copy.fillClockwise = fillClockwise;
    copy.fillCenter = fillCenter;
    copy.preserveAspect = preserveAspect;
    copy.pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
}

}  // namespace engine
