/*
 * Places tinted copies of the glyphs at four corners and four sides; a distance of (2, -1) offsets
 * them by -2, 0 or 2 in x and -1, 0 or 1 in y.
 */
#include "ui/text/Outline8.h"

#include "engine/scene/GameObject.h"
#include "ui/text/ShadowSteps.h"

void Outline8::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled()) return;
    const engine::Vector2 d = effectDistance();
    const engine::Vector2 offsets[] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y},
                                       {0, d.y},   {0, -d.y},   {-d.x, 0},   {d.x, 0}};
    ApplyShadowSteps(*this, mesh, offsets);
}

engine::Component* Outline8::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<Outline8>();
    CopyShadowTo(*copy);
    return copy;
}
