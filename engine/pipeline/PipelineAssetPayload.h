#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/bundle/Asset.h"

namespace engine {

// Payloads of the pipeline's asset kinds, as source files give them:
//   PipelineAsset    JSON {"renderers": [{"kind": "forward" | "ui", "name": "..."}],
//                          "defaultRenderer": 0, "renderScale": 1, "supportsHDR": true,
//                          "supportsMainLightShadows": true, "supportsCameraDepthTexture": false,
//                          "useSRPBatcher": true, "maxAdditionalLightsCount": 4,
//                          "mainLightShadowmapResolution": 2048, "shadowCascadeCount": 1,
//                          "depthRTScale": 1, "postProcessOpen": true}, every member optional (one
//                    forward renderer by default); values go through the asset's setters
//   PostProcessData  JSON {} (the stand-in keeps only the name)
class PipelineAssetPayload {
public:
    static bool Handles(const AssetType& type);
    // Null, with the reason in whyNot, for a payload that does not fit its kind.
    static std::shared_ptr<Asset> Decode(const std::string& name, const AssetType& type,
                                         std::span<const std::uint8_t> payload, std::string* whyNot);
};

}  // namespace engine
