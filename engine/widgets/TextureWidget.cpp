#include "engine/widgets/TextureWidget.h"

#include "engine/scene/GameObject.h"

namespace engine {

void TextureWidget::setMainTexture(std::shared_ptr<Asset> texture) {
    mainTexture_ = texture && texture->IsA(AssetType::Texture) ? std::move(texture) : nullptr;
}

Component* TextureWidget::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<TextureWidget>();
    CopyWidgetTo(*copy);
    copy->mainTexture_ = mainTexture_;
    return copy;
}

}  // namespace engine
