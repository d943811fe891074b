#pragma once
#include <memory>

#include "engine/bundle/RenderAssets.h"
#include "engine/pipeline/ImageEffect.h"
#include "engine/scene/ScriptBehaviour.h"

// Image effects of cameras drawn without the pipeline that copy the frame through a material
// (plainly without one), or copy a texture of their own over it.
class MaterialCopyEffect : public engine::ScriptBehaviour, public engine::ImageEffect {
public:
    std::shared_ptr<engine::Material> BlitMat;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
};

class PostUIColorComposition : public MaterialCopyEffect {
    ENGINE_COMPONENT_TYPE(PostUIColorComposition)
public:
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};

class changeColor : public MaterialCopyEffect {
    ENGINE_COMPONENT_TYPE(changeColor)
public:
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};

// Shows combined_rt in place of the camera's image.
class BlitColor : public engine::ScriptBehaviour, public engine::ImageEffect {
    ENGINE_COMPONENT_TYPE(BlitColor)
public:
    std::shared_ptr<engine::RenderTexture> combined_rt;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};

// Carries a value for the scripts; it has no behaviour.
class BloomEffect : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(BloomEffect)
public:
    float EnvironmentRotateAngle = 0;
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
