/*
 * Expands a mesh into tinted, shifted copies followed by the plain glyphs.
 */
#include "ui/text/ShadowSteps.h"

#include "engine/canvas/ListPool.h"

void ApplyShadowSteps(const engine::Shadow& shadow, engine::VertexHelper& mesh,
                      std::span<const engine::Vector2> offsets) {
    engine::PooledList<engine::UIVertex> stream;
    mesh.GetUIVertexStream(*stream);
    const int count = static_cast<int>(stream->size());
    stream->reserve(static_cast<size_t>(count) * (offsets.size() + 1));
    const engine::Color32 colour = shadow.effectColor();
    int start = 0;
    for (const engine::Vector2& offset : offsets) {
        // Each step tints its window and leaves the plain copy right behind it: with 6 vertices
        // the windows start at 0, 6, 12 and so on.
        shadow.ApplyShadow(*stream, colour, start, start + count, offset.x, offset.y);
        start += count;
    }
    mesh.AddUIVertexTriangleStream(*stream);
}
