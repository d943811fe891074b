/*
 * Draws one texture, or the part of it picked by a UV rectangle, as a single quad over the
 * element's pixel-adjusted rectangle.
 */
#include "engine/canvas/RawImage.h"

#include "engine/canvas/ImageMesh.h"
#include "engine/scene/GameObject.h"

namespace engine {

void RawImage::setTexture(std::shared_ptr<Asset> texture) {
    // The type check runs before the move, while the pointer still holds the asset.
    texture_ = texture && texture->IsA(AssetType::Texture) ? std::move(texture) : nullptr;
    // The quad's corners and UVs do not depend on the texture, so the vertices are not dirtied.
    SetMaterialDirty();
}

void RawImage::setUvRect(const Rect& rect) {
    if (rect == uvRect_) return;
    uvRect_ = rect;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& mesh) {
    const Rect r = GetPixelAdjustedRect();
    ImageMesh::AddQuad(mesh, r.min(), r.max(), color(), uvRect_.min(), uvRect_.max());
}

Component* RawImage::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<RawImage>();
    CopyMaskableTo(*copy);
    copy->texture_ = texture_;
    copy->uvRect_ = uvRect_;
    return copy;
}

}  // namespace engine
