#include "engine/canvas/RawImage.h"

#include "engine/scene/GameObject.h"

namespace engine {

void RawImage::setTexture(std::shared_ptr<Asset> texture) {
    texture_ = texture && texture->IsA(AssetType::Texture) ? std::move(texture) : nullptr;
}

Component* RawImage::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<RawImage>();
    CopyGraphicTo(*copy);
    copy->texture_ = texture_;
    return copy;
}

}  // namespace engine
