#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetAtlas.h"

namespace engine {

// A widget that draws one named sprite of an atlas: whole, nine-sliced, tiled or filled. The
// atlas lives on a loaded atlas template, so the widget only points at it and reads null once
// that template is gone.
class SpriteWidget : public Widget {
    ENGINE_COMPONENT_TYPE(SpriteWidget)
public:
    enum class Type {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
        Advanced = 4,
        SlicedFlip = 5,  // the borders stretch, the middle keeps the sprite's size
        Slide = 6,       // the sprite slides in from the left
        SlicedFilled = 7,
        MirroredSimple = 8,  // the sprite is the left half
        MirroredSliced = 9,
        MirroredCrossSimple = 10,  // the sprite is the top-left quarter
    };
    enum class Flip { Nothing, Horizontally, Vertically, Both };
    enum class FillDirection { Horizontal, Vertical };

    Ref<WidgetAtlas> atlas;
    std::string spriteName;
    Type type = Type::Simple;
    Flip flip = Flip::Nothing;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1;
    bool invert = false;
    bool centerVisible = true;
    // Where the sprite's right edge sits, as a fraction of the widget's width (the slide type).
    float slideAmount = 0;

    // The atlas's sprite of that name, or null.
    const WidgetSprite* GetAtlasSprite() const;
    // Outer texture coordinates of the sprite (left, bottom, right, top), flips applied.
    Vector4 outerUV() const;
    // The sprite's outer and inner texture rectangles (left, bottom, right, top), unflipped.
    Vector4 outerRect() const;
    Vector4 innerRect() const;
    void MakePixelPerfect();

    Component* CloneOnto(GameObject& target) const override;

protected:
    void OnFill(WidgetGeometry& geometry) override;

private:
    void SimpleFill(WidgetGeometry& g, const Vector4& v, const Vector4& uv) const;
    void SlicedFill(WidgetGeometry& g, const Vector4& v, const WidgetSprite& sprite) const;
    void TiledFill(WidgetGeometry& g, const Vector4& v, const WidgetSprite& sprite) const;
    void FilledFill(WidgetGeometry& g, const Vector4& v, const Vector4& uv) const;
    void SimpleMirroredFill(WidgetGeometry& g, const Vector4& v, const Vector4& uv) const;
    void SimpleCrossMirrorFill(WidgetGeometry& g, const Vector4& v, const Vector4& uv) const;
    void SlicedMirrorFill(WidgetGeometry& g, const Vector4& v, const WidgetSprite& sprite) const;
    void SlicedFlipFill(WidgetGeometry& g, const Vector4& v, const WidgetSprite& sprite) const;
    void SlicedFilledFill(WidgetGeometry& g, const Vector4& v, const WidgetSprite& sprite) const;
    void SlideFill(WidgetGeometry& g, const Vector4& v) const;
    // The kit's sliced grid: x, y and texture lines with the flip applied.
    struct SliceLines {
        float xs[4], ys[4], us[4], vs[4];
    };
    SliceLines SlicedLines(const Vector4& v, const WidgetSprite& sprite) const;
    void DrawCells(WidgetGeometry& g, const SliceLines& lines, int firstColumn, int lastColumn) const;
};

}  // namespace engine
