#pragma once
#include <nlohmann/json.hpp>

#include "engine/render/SkinnedMeshRenderer.h"

namespace engine::templatefields {

// A skinned renderer's mesh and bones as a template gives them:
//   "mesh":  {"name": "body", "vertices": [[x, y, z], ...], "subMeshes": [[i, j, k, ...], ...],
//             "boneWeights": [[bone, weight, ...], ...]}   (up to four pairs per vertex, one
//             entry per vertex or none)
//   "bones": [{"node": "hips"}, {"node": "hips/arm"}, ...]
// Bind poses come from the template's own pose: each bone's place when the tree is built.
// Throws std::invalid_argument for a field of the wrong shape, a triangle index that is not a
// vertex or a bone index that is not a bone.
void ReadSkinnedMeshFields(SkinnedMeshRenderer& renderer, const nlohmann::json& fields);

}  // namespace engine::templatefields
