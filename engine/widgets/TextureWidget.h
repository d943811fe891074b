#pragma once
#include <memory>

#include "engine/bundle/Asset.h"
#include "engine/math/Rect.h"
#include "engine/widgets/Widget.h"

namespace engine {

// A widget that draws a texture of any texture kind, or a part of it.
class TextureWidget : public Widget {
    ENGINE_COMPONENT_TYPE(TextureWidget)
public:
    const std::shared_ptr<Asset>& mainTexture() const { return mainTexture_; }
    // An asset that is not a texture is stored as null.
    void setMainTexture(std::shared_ptr<Asset> texture);

    // The part of the texture shown, as texture coordinates.
    Rect uvRect{0, 0, 1, 1};

    Component* CloneOnto(GameObject& target) const override;

protected:
    void OnFill(WidgetGeometry& geometry) override;
    // Called after the vertices are filled; a subclass may append one second-channel texture
    // coordinate per vertex for the draw call.
    virtual void OnFillUv2(const std::vector<Vector3>& verts, std::vector<Vector4>& uvs2);

private:
    std::shared_ptr<Asset> mainTexture_;
};

}  // namespace engine
