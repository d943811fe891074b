#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/bundle/AssetPayload.h"

namespace engine {

// Payloads of the render kinds, as source files give them:
//   Shader         the shader's own name as one line of text ("UI/Default"); the asset carries
//                  that name, while the bundle lists it under its file name
//   Material       JSON {"shader": "<shader name>", "floats": {"_Cutoff": 0.5},
//                        "colors": {"_Color": [r, g, b, a]}}, every member optional; the shader
//                  is the bundle's shader of that name, else the engine's, else none
//   Font           JSON {"size": 10, "lineHeight": 12, "ascent": 9, "defaultAdvance": 5,
//                        "advances": {"a": 6, "W": 9}}, every member optional (the table
//                  font); anything else is a font file proper, which gets the default table
//   Cubemap        JSON {"size": n}
//   RenderTexture  JSON {"width": w, "height": h}
//   AnimationClip  JSON {"length": seconds, "wrapMode": "Loop"}, the wrap mode optional
//                  ("Default", "Once", "Loop", "PingPong", "ClampForever"), and optional
//                  "curves": [{"path": "hips/arm", "property": "localPosition",
//                              "keys": [[time, x, y, z], ...]}], the property one of
//                  "localPosition", "localEulerAngles" (degrees) and "localScale", keys in
//                  time order
//   PlayableAsset  JSON {"duration": seconds, "outputs": [{"streamName": "Hero"}, ...]}, outputs
//                  optional: one track per output
// Sizes are whole numbers from 1 to 2147483647; times are finite and not negative.
class RenderAssetPayload {
public:
    static bool Handles(const AssetType& type);
    // Null, with the reason in whyNot, for a payload that does not fit its kind.
    static std::shared_ptr<Asset> Decode(const std::string& name, const AssetType& type,
                                         std::span<const std::uint8_t> payload, const BundleAssets& bundle,
                                         std::string* whyNot);
};

}  // namespace engine
