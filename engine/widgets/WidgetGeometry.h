#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// What a widget fills: quads of four vertices (bottom left, top left, top right, bottom right)
// in the widget's own space, with texture coordinates and colours, and the optional second
// texture-coordinate channel. Storage is kept between fills.
struct WidgetGeometry {
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    std::vector<Vector4> uvs2;

    void Clear() {
        verts.clear();
        uvs.clear();
        cols.clear();
        uvs2.clear();
    }
    int quadCount() const { return static_cast<int>(verts.size() / 4); }
    // One quad from (x0, y0) to (x1, y1) showing the texture from (u0, v0) to (u1, v1).
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& color);
};

}  // namespace engine
