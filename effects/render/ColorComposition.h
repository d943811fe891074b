#pragma once
#include <memory>

#include "engine/bundle/RenderAssets.h"
#include "engine/pipeline/IBeforeOpaquePassStub.h"
#include "engine/scene/ScriptBehaviour.h"

// On a camera: the material that composites the UI texture over the frame.
class ColorComposition : public engine::ScriptBehaviour, public engine::IBeforeOpaquePassStub {
    ENGINE_COMPONENT_TYPE(ColorComposition)
public:
    std::shared_ptr<engine::Material> BlitMat;

    std::shared_ptr<engine::Material> GetProperMaterial() override { return BlitMat; }
    bool IsActive() override { return enabled(); }
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
