#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundle/DataAsset.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderSettings.h"

// Where one mesh renderer of a baked object samples its lightmap: the renderer by its index
// among the object's active mesh renderers in hierarchy order, its lightmap slot and its part of
// that lightmap.
struct RendererRef {
    int RendererIndex = 0;
    int LightmapIndex = 0;
    engine::Vector4 LightmapOffsetScale{1, 1, 0, 0};
};

// A scene's baked lighting, made in the editor and loaded from a bundle as the data asset class
// "SceneData". Its fields are named as below; textures, probes and the cubemap are asset
// references of the same bundle.
class SceneData : public engine::DataAsset {
public:
    static constexpr const char* kClassName = "SceneData";
    // At most this many lightmap slots and renderer records are read from an asset.
    static constexpr std::size_t kMaxEntries = 65536;

    using DataAsset::DataAsset;
    const engine::AssetType& type() const override { return engine::AssetType::SceneData; }

    bool Fog = false;
    engine::Color FogColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color AmbientLight{0.2f, 0.2f, 0.2f, 1};
    float FogDensity = 0.01f;
    engine::FogMode FogMode = engine::FogMode::Linear;
    float FogStartDistance = 0;
    float FogEndDistance = 300;
    std::vector<std::shared_ptr<engine::Texture2D>> LightmapColors;
    std::vector<std::shared_ptr<engine::Texture2D>> ShadowMasks;
    std::shared_ptr<engine::Asset> LightProbes;
    engine::Color BackgroundColor{0, 0, 0, 1};
    std::vector<RendererRef> RendererRefs;
    std::shared_ptr<engine::Cubemap> RelectionProb;

    // Made in the editor only; does nothing at run time.
    void SetData(const std::vector<std::shared_ptr<engine::Texture2D>>& lightmapColors,
                 const std::vector<std::shared_ptr<engine::Texture2D>>& shadowMasks,
                 const std::shared_ptr<engine::Asset>& lightProbes, const std::vector<RendererRef>& rendererRefs,
                 const std::shared_ptr<engine::Cubemap>& relectionProb);
    // Drops the lightmaps, masks, probes, renderer records and cubemap.
    void Release();

    // The list under "RendererRefs": {RendererIndex, LightmapIndex, LightmapOffsetScale} each.
    static std::vector<RendererRef> ReadRendererRefs(const nlohmann::json& fields);
    static std::shared_ptr<engine::DataAsset> Read(const std::string& name, const nlohmann::json& fields,
                                                   const engine::TemplateAssetLookup& assets);
};
