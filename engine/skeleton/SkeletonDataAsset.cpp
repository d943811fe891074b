/*
 * Finds atlas regions by name and reads the skeleton data on demand, keeping it for later calls
 * until Clear.
 */
#include "engine/skeleton/SkeletonDataAsset.h"

#include <exception>

#include "engine/services/Debug.h"

namespace engine::skeleton {

// The first region of that name wins, and the caller shares ownership, so a region it holds
// survives Clear.
std::shared_ptr<AtlasRegion> AtlasAsset::FindRegion(const std::string& name) const {
    for (const auto& region : regions) {
        if (region->name == name) return region;
    }
    return nullptr;
}

void AtlasAsset::Clear() {
    pages.clear();
    regions.clear();
}

std::shared_ptr<SkeletonData> SkeletonDataAsset::GetSkeletonData(bool quiet) {
    if (data_) return data_;
    if (!skeletonJson) {
        if (!quiet) Debug::LogError("skeleton data asset has no skeleton JSON");
        return nullptr;
    }
    try {
        // An exception leaves data_ null, so a failure is not remembered: the next call reads the
        // text again and, unless quiet, logs again.
        data_ = SkeletonData::ReadJson(skeletonJson->text());
    } catch (const std::exception& error) {
        if (!quiet) Debug::LogError(std::string("skeleton data of ") + skeletonJson->name() + ": " + error.what());
    }
    return data_;
}

}  // namespace engine::skeleton
