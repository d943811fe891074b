#pragma once
#include "engine/canvas/BaseMeshEffect.h"
#include "engine/canvas/Graphic.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Ref.h"

// Writes one vector into the second texture-coordinate channel of every vertex, for materials
// that read a per-graphic value there.
class ModifyUV1 : public engine::BaseMeshEffect {
    ENGINE_COMPONENT_TYPE(ModifyUV1)
public:
    engine::Vector4 uv1;
    // The graphic rebuilt when a component changes; the one on the same object when not set.
    engine::Ref<engine::Graphic> target;

    float uv1X() const { return uv1.x; }
    float uv1Y() const { return uv1.y; }
    float uv1Z() const { return uv1.z; }
    float uv1W() const { return uv1.w; }
    void setUv1X(float v) { Set(uv1.x, v); }
    void setUv1Y(float v) { Set(uv1.y, v); }
    void setUv1Z(float v) { Set(uv1.z, v); }
    void setUv1W(float v) { Set(uv1.w, v); }

    void Start() override;
    void ModifyMesh(engine::VertexHelper& mesh) override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    void Set(float& component, float value);
};
