#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/skeleton/Attachments.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

// The pages and regions of one atlas as loaded for a skeleton.
class AtlasAsset {
public:
    std::vector<std::shared_ptr<AtlasPage>> pages;
    std::vector<std::shared_ptr<AtlasRegion>> regions;
    std::shared_ptr<AtlasRegion> FindRegion(const std::string& name) const;
    // Forgets what was loaded, so the next use loads again.
    void Clear();
};

// A skeleton's JSON text and its atlases; the data is read on first use and kept.
class SkeletonDataAsset {
public:
    std::shared_ptr<TextAsset> skeletonJson;
    std::vector<std::shared_ptr<AtlasAsset>> atlasAssets;
    float defaultMix = 0;

    // Null (with a log line unless `quiet`) when the text is missing or unreadable.
    std::shared_ptr<SkeletonData> GetSkeletonData(bool quiet);
    void Clear() { data_ = nullptr; }

private:
    std::shared_ptr<SkeletonData> data_;
};

}  // namespace engine::skeleton
