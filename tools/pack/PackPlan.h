#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/bundle/AssetType.h"

namespace vqrpack {

// One asset of a bundle as the source folder describes it.
struct AssetPlan {
    std::string name;  // lower-case, as the bundle stores it
    const engine::AssetType* type = nullptr;
    std::filesystem::path file;  // the source file; empty for a sprite and an audio clip
    std::uint32_t width = 0, height = 0;  // textures
    double length = 0;                    // audio clips, in seconds
    std::string texture;                  // sprites: a texture of the same bundle
    std::optional<engine::SpriteRect> rect;  // sprites: the whole texture when absent
};

struct BundlePlan {
    std::string url;  // lower-case, ending in ".bytes": the name the bundle-name rule gives
    std::int32_t type = 0;  // the kind written to the version lists
    std::string res;        // the content server's name for it; the url when not given
    std::vector<std::string> dependencies;
    std::vector<AssetPlan> assets;
};

// The source folder's "bundles.json":
//   {"bundles": [{"url": "ui/atlas.bytes", "type": 0, "res": "ui_atlas",
//                 "dependencies": ["ui/base.bytes"],
//                 "assets": [{"file": "ui/atlas.rgba", "type": "Texture2D", "width": 2, "height": 2},
//                            {"type": "Sprite", "name": "icon", "texture": "atlas", "rect": [0, 0, 1, 1]},
//                            {"file": "ui/about.txt", "type": "TextAsset", "name": "about"},
//                            {"type": "AudioClip", "name": "click", "length": 0.4}]}]}
// An audio clip is described by its length in seconds alone.
// Every other kind is a file whose bytes are the payload: "Shader" (the shader's name as text),
// "Material", "Cubemap", "RenderTexture", "AnimationClip" and "PlayableAsset" (small JSON
// objects), "Font" (the font file), "GameObject" (a ".prefab" JSON object template), "Scene" (a
// JSON scene of root templates) and the data assets ("DataAsset", "SceneData"); the packer
// refuses a payload the engine would not decode. Their shapes are documented with the engine's
// decoders (RenderAssetPayload.h, GameObjectTemplate.h, SceneAsset.h, DataAsset.h).
// An asset's name defaults to its file name without extension, lower-cased. Dependencies name
// bundles of the same file and may form cycles: the manifest records the graph as given.
struct PackPlan {
    static constexpr const char* kFileName = "bundles.json";

    std::vector<BundlePlan> bundles;

    // Throws PackError naming the first problem: unreadable or malformed JSON, a url or file
    // path that is not a plain relative path, a missing source file, an unknown asset kind or
    // dependency, a repeated bundle.
    static PackPlan Read(const std::filesystem::path& sourceFolder);
};

}  // namespace vqrpack
