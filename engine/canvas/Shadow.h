#pragma once
#include <vector>

#include "engine/canvas/BaseMeshEffect.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// The canvas kit's shadow: a copy of the mesh moved by the effect distance in the effect colour,
// drawn under it. Outline effects repeat its shadow step in several directions.
class Shadow : public BaseMeshEffect {
    ENGINE_COMPONENT_TYPE(Shadow)
public:
    static constexpr float kMaxEffectDistance = 600;

    Color effectColor() const { return effectColor_; }
    void setEffectColor(const Color& color);
    Vector2 effectDistance() const { return effectDistance_; }
    // Each component is clamped to +-600; an unchanged value rebuilds nothing.
    void setEffectDistance(Vector2 distance);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool on);

    void ModifyMesh(VertexHelper& mesh) override;
    // The shadow step: turns verts[start, end) into a copy moved by (x, y) in `color` (its alpha
    // times each vertex's own when the graphic's alpha is used) and appends the unmoved vertices
    // after the list's end, so the plain geometry is always the last copy.
    void ApplyShadow(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x, float y) const;

    Component* CloneOnto(GameObject& target) const override;

protected:
    void CopyShadowTo(Shadow& copy) const;
    // Clamps a distance to the kit's limit; false when it equals `current`.
    static bool ClampedChange(Vector2& value, Vector2 current);

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
