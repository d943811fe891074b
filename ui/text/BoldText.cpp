/*
 * Thickens text by appending shifted copies of its triangle vertices to the stream and giving the
 * enlarged stream back to the mesh.
 */
#include "ui/text/BoldText.h"

#include "engine/canvas/ListPool.h"
#include "engine/scene/GameObject.h"

void BoldText::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled() || mesh.currentVertCount() == 0) return;
    engine::PooledList<engine::UIVertex> list;
    std::vector<engine::UIVertex>& stream = *list;
    mesh.GetUIVertexStream(stream);
    // The count is taken before anything is appended, so each pass copies only the original
    // vertices: 6 become 24, not 48.
    const size_t count = stream.size();
    stream.reserve(count * 4);
    for (size_t copy = 0; copy < 3; ++copy) {
        for (size_t i = 0; i < count; ++i) {
            engine::UIVertex v = stream[i];
            v.position.x += kOffsets[copy].x;
            v.position.y += kOffsets[copy].y;
            stream.push_back(v);
        }
    }
    mesh.AddUIVertexTriangleStream(stream);
}

engine::Component* BoldText::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<BoldText>();
    copy->setEnabled(enabled());
    return copy;
}
