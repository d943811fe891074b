#pragma once
#include <string>

#include "engine/bundle/Asset.h"

namespace engine {

// A mesh as the stand-in knows it: a name and a vertex count; nothing reads its geometry.
class Mesh : public Asset {
public:
    explicit Mesh(std::string name, int vertexCount = 0) : Asset(std::move(name)), vertexCount_(vertexCount) {}
    const AssetType& type() const override { return AssetType::Object; }
    int vertexCount() const { return vertexCount_; }

private:
    int vertexCount_;
};

}  // namespace engine
