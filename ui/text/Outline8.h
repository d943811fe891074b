#pragma once
#include "engine/canvas/Shadow.h"

// An outline from eight shadow copies in the effect colour around the glyphs, which are drawn
// last, on top.
class Outline8 : public engine::Shadow {
    ENGINE_COMPONENT_TYPE(Outline8)
public:
    void ModifyMesh(engine::VertexHelper& mesh) override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
