#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/bundle/Asset.h"
#include "engine/canvas/LayoutElementSizes.h"
#include "engine/canvas/MaskableGraphic.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/math/Vector4.h"

namespace engine {

// A canvas element that shows a sprite: whole, nine-sliced, tiled or filled. `atlas` remembers
// the atlas the sprite was taken from, so a sprite can be swapped by name.
class Image : public MaskableGraphic, public LayoutElementSizes {
    ENGINE_COMPONENT_TYPE(Image)
public:
    enum class Type {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
        SlicedFilled = 4,   // nine-sliced and cut off from the left at the fill amount
        InverseSliced = 5,  // the middle keeps the sprite's size, the borders stretch
        MirroredSimple = 6,
        MirroredSliced = 7,
    };
    // Which part of a symmetric picture the sprite holds: the left half, the bottom half or the
    // bottom-left quarter.
    enum class MirrorType { Horizontal = 0, Vertical = 1, Quarter = 2 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins by method: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial 90
    // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; radial 180 and 360 Bottom 0, Left 1 (180)
    // or Right 1 (360), Top 2, Right 3 (180) or Left 3 (360).

    std::shared_ptr<Sprite> sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    std::shared_ptr<SpriteAtlas> atlas;
    // The atlas's name; empty without an atlas.
    std::optional<std::string> atlasName() const;
    // The current sprite's name; empty without a sprite.
    std::optional<std::string> spriteName() const;
    // With an atlas set, shows the atlas's sprite of that name; otherwise nothing happens.
    void setSpriteName(const std::optional<std::string>& name);

    Type type() const { return type_; }
    void setType(Type type);
    MirrorType mirrorType() const { return mirrorType_; }
    void setMirrorType(MirrorType type);
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Layout asks for the sprite's size in canvas units (nothing without a sprite).
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

    // Sets the rectangle to the sprite's size in canvas units; a mirrored simple image takes
    // twice the sprite along each mirrored axis.
    void SetNativeSize();

    Component* CloneOnto(GameObject& target) const override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;
    void CopyImageTo(Image& copy) const;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    MirrorType mirrorType_ = MirrorType::Horizontal;
    float fillAmount_ = 1;
};

// Texture coordinates of a sprite: the outer rectangle on its texture and the inner one inside
// its borders, each as (left, bottom, right, top).
struct SpriteUV {
    Vector4 outer{0, 0, 1, 1};
    Vector4 inner{0, 0, 1, 1};
    static SpriteUV Of(const Sprite& sprite);
};

}  // namespace engine
