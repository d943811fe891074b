#pragma once
#include <memory>

#include "engine/pipeline/RendererData.h"
#include "engine/scene/ScriptBehaviour.h"

// Puts the toon-outline feature, named "Cartoon", on the game pipeline's first renderer while
// it is enabled, and takes it off when disabled; several of them share the one feature.
class CartoonOutline : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(CartoonOutline)
public:
    static constexpr const char* kFeatureName = "Cartoon";

    std::shared_ptr<engine::RendererData> rendererData;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
