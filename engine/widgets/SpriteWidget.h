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
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3, Advanced = 4 };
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

    // The atlas's sprite of that name, or null.
    const WidgetSprite* GetAtlasSprite() const;
    // Outer texture coordinates of the sprite (left, bottom, right, top), flips applied.
    Vector4 outerUV() const;
    void MakePixelPerfect();

    Component* CloneOnto(GameObject& target) const override;

protected:
    void OnFill(WidgetGeometry& geometry) override;

private:
    void SimpleFill(WidgetGeometry& g, const Vector4& v, const Vector4& uv) const;
    void SlicedFill(WidgetGeometry& g, const Vector4& v, const WidgetSprite& sprite) const;
    void TiledFill(WidgetGeometry& g, const Vector4& v, const WidgetSprite& sprite) const;
    void FilledFill(WidgetGeometry& g, const Vector4& v, const Vector4& uv) const;
};

}  // namespace engine
