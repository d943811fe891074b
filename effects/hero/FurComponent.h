#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// Layered fur shells that follow their source object with a lag: inner shells follow faster.
// The shells and their materials are made in the editor (CreateLayer); at run time they only
// follow.
class FurComponent : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(FurComponent)
public:
    bool ForceUpdate = false;
    int LayerCount = 1;
    float StepScale = 1;
    std::shared_ptr<engine::Texture2D> furTex;
    float FurLength = 0.5f;
    float FurDensity = 0.11f;
    float FurThinness = 1;
    float FurShading = 0.25f;
    engine::Vector4 ForceGlobal;
    engine::Vector4 ForceLocal;
    engine::Vector2 UVOffset;
    engine::Ref<engine::GameObject> target;
    std::string path = "Assets/Fur_Mats/";
    std::string shader = "Hero/FurRimColor";
    std::shared_ptr<engine::Material> copyMat;
    float Speed = 0;
    std::vector<engine::Ref<engine::GameObject>> cache;

    // The fraction of the way to the target that shell i of n moves in a frame of dt seconds.
    float FollowFraction(int i, int n, float dt) const;

    void Update() override;
    // Editor tools: rebuild the shells from the target, and refresh their materials.
    void CreateLayer();
    void UpdateMat(engine::Material& mat) const;
    void UpdateMats();
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
