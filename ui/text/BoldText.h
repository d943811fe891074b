#pragma once
#include "engine/canvas/BaseMeshEffect.h"
#include "engine/math/Vector2.h"

// Thicker glyphs: three copies of the mesh shifted a quarter unit left, right and down, under
// the glyphs themselves.
class BoldText : public engine::BaseMeshEffect {
    ENGINE_COMPONENT_TYPE(BoldText)
public:
    // The fourth (up) is not drawn.
    static constexpr engine::Vector2 kOffsets[4] = {{-0.25f, 0}, {0.25f, 0}, {0, -0.25f}, {0, 0.25f}};

    void ModifyMesh(engine::VertexHelper& mesh) override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
