#pragma once
#include <memory>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/canvas/BaseMeshEffect.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// A soft shadow or outline drawn by a shader: every glyph triangle grows by the effect distance,
// its texture coordinates grow with it, and the glyph's own atlas rectangle (uv1), the shadow
// colour (uv2) and the distance with the rotated-glyph flag (uv3) go to the shader "UI/UIShadow".
class UIShadow : public engine::BaseMeshEffect {
    ENGINE_COMPONENT_TYPE(UIShadow)
public:
    static constexpr const char* kShaderName = "UI/UIShadow";
    static constexpr float kMaxEffectDistance = 600;

    engine::Color ShadowColor = engine::Color::white();
    int ShadowWidth = 0;
    engine::Vector2 m_EffectDistance{1, -1};

    // Gives the graphic this effect's material (made once, freed with the effect), asks the canvas
    // for the extra texture-coordinate channels, then refreshes.
    void Start() override;
    // Passes the width to the material and rebuilds the graphic.
    void _Refresh();
    void ModifyMesh(engine::VertexHelper& mesh) override;
    void OnDestroy() override;

    const std::shared_ptr<engine::Material>& material() const { return material_; }
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    void Process(std::vector<engine::UIVertex>& stream) const;
    void ShadowTriangle(engine::UIVertex* triangle) const;

    std::shared_ptr<engine::Material> material_;
    // Scratch shared by every shadow: one mesh change at a time on the main thread.
    inline static std::vector<engine::UIVertex> m_VetexList;
};
