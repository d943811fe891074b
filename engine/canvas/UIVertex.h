#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// One vertex of a canvas graphic's mesh, with every channel a mesh effect may read or write.
struct UIVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vector4 uv0;
    Vector4 uv1;
    Vector4 uv2;
    Vector4 uv3;

    static UIVertex simpleVert() { return {}; }
};

}  // namespace engine
