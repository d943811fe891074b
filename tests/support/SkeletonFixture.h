#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace skeletonfixture {

// "hero": slots "body" (showing the region "body"), "hand" (nothing) and "cape"; animations
// "walk" (1 s, event "hit" at 0.5 s) and "idle" (2 s).
inline const char* kHero = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}, {"name": "hand", "bone": "arm"},
            {"name": "cape", "bone": "root"}],
  "events": {"hit": {"int": 3, "string": "boom"}},
  "animations": {"walk": {"duration": 1, "events": [{"time": 0.5, "name": "hit"}]}, "idle": {"duration": 2}}
})";

inline std::shared_ptr<engine::skeleton::SkeletonDataAsset> HeroData() {
    auto asset = std::make_shared<engine::skeleton::SkeletonDataAsset>();
    const std::string text = kHero;
    asset->skeletonJson = std::make_shared<engine::TextAsset>("hero", std::vector<std::uint8_t>(text.begin(), text.end()));
    auto atlas = std::make_shared<engine::skeleton::AtlasAsset>();
    auto region = std::make_shared<engine::skeleton::AtlasRegion>();
    region->name = "body";
    region->width = 4;
    region->height = 2;
    atlas->regions.push_back(region);
    asset->atlasAssets.push_back(atlas);
    return asset;
}

// A UI object with a skeleton graphic showing the hero.
inline engine::skeleton::SkeletonGraphic* AddHero(engine::GameObject& object) {
    auto* graphic = object.AddComponent<engine::skeleton::SkeletonGraphic>();
    graphic->skeletonDataAsset = HeroData();
    return graphic;
}

}  // namespace skeletonfixture
