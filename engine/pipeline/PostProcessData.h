#pragma once
#include <string>

#include "engine/bundle/Asset.h"

namespace engine {

// The shaders and textures a renderer's post-processing draws with; the stand-in keeps its name.
class PostProcessData : public Asset {
public:
    explicit PostProcessData(std::string name) : Asset(std::move(name)) {}
    const AssetType& type() const override { return AssetType::PostProcessData; }
};

}  // namespace engine
