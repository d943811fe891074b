/*
 * Appends one quad, giving positions and texture coordinates the same corner order so that entries
 * match by index; `uvs2` receives nothing here.
 */
#include "engine/widgets/WidgetGeometry.h"

namespace engine {

void WidgetGeometry::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& color) {
    verts.push_back({x0, y0});
    verts.push_back({x0, y1});
    verts.push_back({x1, y1});
    verts.push_back({x1, y0});
    uvs.push_back({u0, v0});
    uvs.push_back({u0, v1});
    uvs.push_back({u1, v1});
    uvs.push_back({u1, v0});
    for (int i = 0; i < 4; ++i) cols.push_back(color);
}

}  // namespace engine
