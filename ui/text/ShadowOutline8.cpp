/*
 * Adds a second distance to the eight-way outline and draws it as a ninth tinted copy.
 */
#include "ui/text/ShadowOutline8.h"

#include "engine/scene/GameObject.h"
#include "ui/text/ShadowSteps.h"

void ShadowOutline8::setEffectDistance2(engine::Vector2 distance) {
    if (!ClampedChange(distance, m_EffectDistance2)) return;
    m_EffectDistance2 = distance;
    DirtyGraphic();
}

void ShadowOutline8::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled()) return;
    const engine::Vector2 d = effectDistance();
    // The ninth offset comes last, so its copy is drawn over the eight outline copies but still
    // under the glyphs.
    const engine::Vector2 offsets[] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y},     {0, d.y},
                                       {0, -d.y},  {-d.x, 0},   {d.x, 0},    m_EffectDistance2};
    ApplyShadowSteps(*this, mesh, offsets);
}

engine::Component* ShadowOutline8::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ShadowOutline8>();
    CopyShadowTo(*copy);
    // Assigned directly, since the value held here is the default or has been through the setter.
    copy->m_EffectDistance2 = m_EffectDistance2;
    return copy;
}
