/*
 * Reflects each vertex position of a graphic's mesh through the centre of its rectangle, on the
 * axes chosen by the flip type, and dirties the graphic when that type is set.
 */
#include "ui/widgets/ImageFlip.h"

#include "engine/canvas/Graphic.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

void ImageFlip::setFlipType(FlipType type) {
    _type = type;
    DirtyGraphic();
}

void ImageFlip::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled() || _type == FlipType::None) return;
    const engine::Graphic* g = graphic();
    const engine::RectTransform* rect = g ? g->rectTransform() : nullptr;
    if (rect == nullptr) return;
    const engine::Vector2 c = rect->rect().center();
    const bool flipX = _type == FlipType::X || _type == FlipType::XAndY;
    const bool flipY = _type == FlipType::Y || _type == FlipType::XAndY;
    engine::UIVertex v;
    for (int i = 0; i < mesh.currentVertCount(); ++i) {
        mesh.PopulateUIVertex(v, i);
        // Reflection about the centre: with the centre at 50, a vertex at 20 moves to 80 and one
        // at 50 stays put. Only the position changes, so the texture coordinates travel with their
        // vertices and the picture appears mirrored.
        if (flipX) v.position.x = 2 * c.x - v.position.x;
        if (flipY) v.position.y = 2 * c.y - v.position.y;
        mesh.SetUIVertex(v, i);
    }
}

engine::Component* ImageFlip::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ImageFlip>();
    copy->setEnabled(enabled());
    copy->_type = _type;
    return copy;
}
