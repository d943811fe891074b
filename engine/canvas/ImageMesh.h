#pragma once
#include "engine/bundle/Asset.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/VertexHelper.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

// The canvas image's mesh builders. Quads go round from the bottom-left corner (bottom left,
// top left, top right, bottom right), each as two triangles.
struct ImageMesh {
    struct Input {
        Rect rect;
        Color color;
        const Sprite& sprite;
        SpriteUV uv;
        float pixelsPerUnit;
    };
    struct Fill {
        Image::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
    };

    static void Simple(const Input& in, bool preserveAspect, VertexHelper& mesh);
    static void Sliced(const Input& in, bool fillCenter, VertexHelper& mesh);
    static void Tiled(const Input& in, bool fillCenter, VertexHelper& mesh);
    static void Filled(const Input& in, const Fill& fill, VertexHelper& mesh);

    // One quad from corner a (bottom left) to b (top right), texture from uvA to uvB.
    static void AddQuad(VertexHelper& mesh, Vector2 a, Vector2 b, Color32 color, Vector2 uvA, Vector2 uvB);
};

}  // namespace engine
