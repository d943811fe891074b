#pragma once
#include <memory>

#include "engine/bundle/Asset.h"
#include "engine/canvas/Graphic.h"

namespace engine {

// A canvas element that shows a whole texture of any texture kind (2D, render or cube).
class RawImage : public Graphic {
    ENGINE_COMPONENT_TYPE(RawImage)
public:
    const std::shared_ptr<Asset>& texture() const { return texture_; }
    // An asset that is not a texture is stored as null.
    void setTexture(std::shared_ptr<Asset> texture);

    Component* CloneOnto(GameObject& target) const override;

private:
    std::shared_ptr<Asset> texture_;
};

}  // namespace engine
