#pragma once
#include <vector>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Ref.h"

// Material slots of one skinned renderer, as the shader replacement lists them.
struct MeshClip {
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMR;
    std::vector<int> matIndices;
};

// The editor's inspector range of a field; it has no effect at run time.
struct MinMaxRangeAttribute {
    MinMaxRangeAttribute(float minLimit_, float maxLimit_) : minLimit(minLimit_), maxLimit(maxLimit_) {}
    float minLimit;
    float maxLimit;
};
