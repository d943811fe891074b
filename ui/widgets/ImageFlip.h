#pragma once
#include "engine/canvas/BaseMeshEffect.h"

// Mirrors its graphic's mesh about the centre of the graphic's rectangle: across, up and down,
// or both.
class ImageFlip : public engine::BaseMeshEffect {
    ENGINE_COMPONENT_TYPE(ImageFlip)
public:
    enum class FlipType { None = 0, X = 1, Y = 2, XAndY = 3 };

    FlipType flipType() const { return _type; }
    void setFlipType(FlipType type);

    void ModifyMesh(engine::VertexHelper& mesh) override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    FlipType _type = FlipType::None;
};
