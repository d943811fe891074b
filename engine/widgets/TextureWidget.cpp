/*
 * Draws the texture as a single quad over the widget's rectangle, then gives subclasses a turn to
 * add second-channel coordinates. A clone shares the texture pointer with its source.
 */
#include "engine/widgets/TextureWidget.h"

#include "engine/scene/GameObject.h"

namespace engine {

void TextureWidget::setMainTexture(std::shared_ptr<Asset> texture) {
    mainTexture_ = texture && texture->IsA(AssetType::Texture) ? std::move(texture) : nullptr;
}

void TextureWidget::OnFill(WidgetGeometry& g) {
    const Vector4 v = drawingDimensions();
    g.AddQuad(v.x, v.y, v.z, v.w, uvRect.xMin(), uvRect.yMin(), uvRect.xMax(), uvRect.yMax(), color);
    // The quad has to be added first, since the hook reads the finished vertices.
    OnFillUv2(g.verts, g.uvs2);
}

void TextureWidget::OnFillUv2(const std::vector<Vector3>&, std::vector<Vector4>&) {}

Component* TextureWidget::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<TextureWidget>();
    CopyWidgetTo(*copy);
    copy->mainTexture_ = mainTexture_;
    copy->uvRect = uvRect;
    return copy;
}

}  // namespace engine
