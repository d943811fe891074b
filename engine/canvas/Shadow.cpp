/*
 * Adds a tinted, offset copy of a graphic's triangles to its mesh. ModifyMesh takes the mesh out
 * as a vertex stream, ApplyShadow extends the stream, and the result goes back into the mesh. The
 * setters mark the graphic dirty so that the effect is built again with the new settings.
 */
#include "engine/canvas/Shadow.h"

#include <algorithm>

#include "engine/canvas/ListPool.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Shadow::setEffectColor(const Color& color) {
    effectColor_ = color;
    DirtyGraphic();
}

bool Shadow::ClampedChange(Vector2& value, Vector2 current) {
    value.x = std::clamp(value.x, -kMaxEffectDistance, kMaxEffectDistance);
    value.y = std::clamp(value.y, -kMaxEffectDistance, kMaxEffectDistance);
    // Compares squared length, so moves shorter than about 0.00001 count as unchanged. A request
    // for 700 becomes 600 and is no change if 600 is already set.
    return (value - current).sqrMagnitude() >= 1e-10f;
}

void Shadow::setEffectDistance(Vector2 distance) {
    if (!ClampedChange(distance, effectDistance_)) return;
    effectDistance_ = distance;
    DirtyGraphic();
}

void Shadow::setUseGraphicAlpha(bool on) {
    useGraphicAlpha_ = on;
    DirtyGraphic();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x, float y) const {
    const size_t needed = verts.size() + static_cast<size_t>(std::max(0, end - start));
    if (verts.capacity() < needed) verts.reserve(needed);
    for (int i = start; i < end; ++i) {
        // Copied by value because push_back may move the storage; the reference to the shadow slot
        // is taken only after it. With 6 vertices and the range 0 to 6, slots 0-5 become the
        // shadow and 6-11 the plain copy.
        UIVertex plain = verts[static_cast<size_t>(i)];
        verts.push_back(plain);
        UIVertex& shadow = verts[static_cast<size_t>(i)];
        shadow.position.x += x;
        shadow.position.y += y;
        Color32 tint = color;
        // Scales by the vertex's alpha in integer steps: 128 * 128 / 255 gives 64.
        if (useGraphicAlpha_) tint.a = static_cast<std::uint8_t>(tint.a * plain.color.a / 255);
        shadow.color = tint;
    }
}

void Shadow::ModifyMesh(VertexHelper& mesh) {
    if (!isActiveAndEnabled()) return;
    PooledList<UIVertex> stream;
    mesh.GetUIVertexStream(*stream);
    ApplyShadow(*stream, effectColor_, 0, static_cast<int>(stream->size()), effectDistance_.x, effectDistance_.y);
    mesh.AddUIVertexTriangleStream(*stream);
}

void Shadow::CopyShadowTo(Shadow& copy) const {
    copy.setEnabled(enabled());
    copy.effectColor_ = effectColor_;
    copy.effectDistance_ = effectDistance_;
    copy.useGraphicAlpha_ = useGraphicAlpha_;
}

Component* Shadow::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Shadow>();
    CopyShadowTo(*copy);
    return copy;
}

}  // namespace engine
