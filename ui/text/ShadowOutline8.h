#pragma once
#include "engine/canvas/Shadow.h"

// An outline in eight directions plus a ninth offset: nine shadow copies of the glyphs in the
// effect colour, under the glyphs themselves.
class ShadowOutline8 : public engine::Shadow {
    ENGINE_COMPONENT_TYPE(ShadowOutline8)
public:
    engine::Vector2 effectDistance2() const { return m_EffectDistance2; }
    // Each component is clamped to +-600; an unchanged value rebuilds nothing.
    void setEffectDistance2(engine::Vector2 distance);

    void ModifyMesh(engine::VertexHelper& mesh) override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    engine::Vector2 m_EffectDistance2{0, -1};
};
