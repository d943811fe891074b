/*
 * Builds pipeline assets and post-process data from JSON payloads. Decode parses the root object,
 * fills the renderer list and then applies the settings that are present. The helpers report a
 * misfit by throwing BadPayload, which Decode turns into a null result and a message, so a
 * half-filled asset is dropped and never returned.
 */
#include "engine/pipeline/PipelineAssetPayload.h"

#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/pipeline/PipelineAsset.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A type of its own, so Decode's catch takes these payload errors and lets unrelated exceptions
// pass.
struct BadPayload : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Json parse(std::span<const std::uint8_t> payload, std::string_view kind) {
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    // The false argument turns off parse exceptions: malformed text yields a discarded value and
    // is rejected together with valid JSON that is not an object.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw BadPayload(std::string(kind) + " payload is not a JSON object");
    return root;
}

// Returns false for a missing key and leaves out untouched, which is how the asset's defaults
// survive.
template <class T>
bool read(const Json& root, const char* key, T& out) {
    const auto found = root.find(key);
    if (found == root.end()) return false;
    // bool is tested first because it also counts as an integral type. A float setting accepts 1
    // as well as 1.5, while an int setting rejects 1.5.
    const bool fits = std::is_same_v<T, bool> ? found->is_boolean()
                      : std::is_integral_v<T> ? found->is_number_integer()
                                              : found->is_number();
    if (!fits) throw BadPayload(std::string("pipeline asset payload: \"") + key + "\" has the wrong type");
    out = found->get<T>();
    return true;
}

std::shared_ptr<RendererData> rendererOf(const Json& entry) {
    if (!entry.is_object()) throw BadPayload("pipeline asset payload: a renderer must be an object");
    const std::string kind = entry.value("kind", std::string("forward"));
    const std::string name = entry.value("name", kind == "ui" ? std::string("UIRenderer") : std::string("ForwardRenderer"));
    if (kind == "forward") return std::make_shared<ForwardRendererData>(name);
    if (kind == "ui") return std::make_shared<UIRendererData>(name);
    throw BadPayload("pipeline asset payload: renderer kind \"" + kind + "\" is not forward or ui");
}

void readRenderers(const Json& root, PipelineAsset& asset) {
    const auto found = root.find("renderers");
    // Only a missing key brings the default forward renderer; an empty array leaves the asset with
    // no renderers.
    if (found == root.end()) {
        asset.rendererDataList.push_back(std::make_shared<ForwardRendererData>());
        return;
    }
    if (!found->is_array()) throw BadPayload("pipeline asset payload: \"renderers\" must be an array");
    for (const Json& entry : *found) asset.rendererDataList.push_back(rendererOf(entry));
}

void readSettings(const Json& root, PipelineAsset& asset) {
    float scale = 1;
    int value = 0;
    // The locals reach a setter only when their key was read, so the 1 and 0 above never replace a
    // default.
    if (read(root, "renderScale", scale)) asset.setRenderScale(scale);
    if (read(root, "maxAdditionalLightsCount", value)) asset.setMaxAdditionalLightsCount(value);
    if (read(root, "mainLightShadowmapResolution", value)) asset.setMainLightShadowmapResolution(value);
    if (read(root, "shadowCascadeCount", value)) {
        try {
            asset.setShadowCascadeCount(value);
        } catch (const std::invalid_argument& bad) {
            throw BadPayload(std::string("pipeline asset payload: ") + bad.what());
        }
    }
    read(root, "defaultRenderer", asset.defaultRendererIndex);
    read(root, "supportsHDR", asset.supportsHDR);
    read(root, "supportsMainLightShadows", asset.supportsMainLightShadows);
    read(root, "supportsCameraDepthTexture", asset.supportsCameraDepthTexture);
    read(root, "useSRPBatcher", asset.useSRPBatcher);
    read(root, "depthRTScale", asset.depthRTScale);
    read(root, "postProcessOpen", asset.postProcessOpen);
}

}  // namespace

bool PipelineAssetPayload::Handles(const AssetType& type) {
    // Kinds are compared by address, so type must be the shared AssetType object and not a copy.
    return &type == &AssetType::PipelineAsset || &type == &AssetType::PostProcessData;
}

std::shared_ptr<Asset> PipelineAssetPayload::Decode(const std::string& name, const AssetType& type,
                                                    std::span<const std::uint8_t> payload, std::string* whyNot) {
    try {
        if (&type == &AssetType::PostProcessData) {
            // Parsed only to reject a payload that is not an object; the result is dropped.
            parse(payload, "post-process data");
            return std::make_shared<PostProcessData>(name);
        }
        // Every other type is read as a pipeline asset, so ask Handles first.
        const Json root = parse(payload, "pipeline asset");
        auto asset = std::make_shared<PipelineAsset>(name);
        readRenderers(root, *asset);
        readSettings(root, *asset);
        return asset;
    } catch (const BadPayload& bad) {
        if (whyNot) *whyNot = bad.what();
        return nullptr;
    }
}

}  // namespace engine
