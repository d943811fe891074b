#pragma once
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/widgets/TextureWidget.h"

// A texture widget that gives every vertex the same second texture-coordinate vector, for
// shaders that read a per-widget value there.
class UITextureWithUv2 : public engine::TextureWidget {
    ENGINE_COMPONENT_TYPE(UITextureWithUv2)
public:
    bool mHasUv2 = false;
    engine::Vector4 uv2;

    bool hasUv2() const { return mHasUv2; }
    void setHasUv2(bool on);
    float uv2X() const { return uv2.x; }
    float uv2Y() const { return uv2.y; }
    float uv2Z() const { return uv2.z; }
    float uv2W() const { return uv2.w; }
    void setUv2X(float v) { Set(uv2.x, v); }
    void setUv2Y(float v) { Set(uv2.y, v); }
    void setUv2Z(float v) { Set(uv2.z, v); }
    void setUv2W(float v) { Set(uv2.w, v); }

    // Appends uv2 once per vertex; nothing without a main texture or with the channel off.
    void OnFillUv2(const std::vector<engine::Vector3>& verts, std::vector<engine::Vector4>& uvs2) override;

    Component* CloneOnto(engine::GameObject& target) const override;

private:
    void Set(float& component, float value);
};
