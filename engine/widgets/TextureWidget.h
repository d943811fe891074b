#pragma once
#include <memory>

#include "engine/bundle/Asset.h"
#include "engine/widgets/Widget.h"

namespace engine {

// A widget that draws a whole texture of any texture kind.
class TextureWidget : public Widget {
    ENGINE_COMPONENT_TYPE(TextureWidget)
public:
    const std::shared_ptr<Asset>& mainTexture() const { return mainTexture_; }
    // An asset that is not a texture is stored as null.
    void setMainTexture(std::shared_ptr<Asset> texture);

    Component* CloneOnto(GameObject& target) const override;

private:
    std::shared_ptr<Asset> mainTexture_;
};

}  // namespace engine
