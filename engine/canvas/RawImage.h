#pragma once
#include <memory>

#include "engine/bundle/Asset.h"
#include "engine/canvas/MaskableGraphic.h"
#include "engine/math/Rect.h"

namespace engine {

// A canvas element that shows a whole texture of any texture kind (2D, render or cube).
class RawImage : public MaskableGraphic {
    ENGINE_COMPONENT_TYPE(RawImage)
public:
    const std::shared_ptr<Asset>& texture() const { return texture_; }
    // An asset that is not a texture is stored as null.
    void setTexture(std::shared_ptr<Asset> texture);

    // The part of the texture shown, in texture coordinates.
    Rect uvRect() const { return uvRect_; }
    void setUvRect(const Rect& rect);

    Component* CloneOnto(GameObject& target) const override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    std::shared_ptr<Asset> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
