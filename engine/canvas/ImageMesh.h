#pragma once
#include <optional>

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

    // How a sliced image is drawn apart from the kit's own form: inverse (the middle keeps the
    // sprite's size) or mirrored (the far borders mirror the near ones); never both.
    struct Slicing {
        bool fillCenter;
        bool preserveAspect;
        bool inverse;
        std::optional<Image::MirrorType> mirror;
    };

    static void Simple(const Input& in, bool preserveAspect, VertexHelper& mesh);
    static void Sliced(const Input& in, bool fillCenter, VertexHelper& mesh);
    static void Tiled(const Input& in, bool fillCenter, VertexHelper& mesh);
    static void Filled(const Input& in, const Fill& fill, VertexHelper& mesh);

    // The sprite and its mirror images over the drawing rectangle.
    static void Mirrored(const Input& in, bool preserveAspect, Image::MirrorType mirror, VertexHelper& mesh);
    static void SpecialSliced(const Input& in, const Slicing& slicing, VertexHelper& mesh);
    // A nine-slice cut off from the left at `amount`; `in.pixelsPerUnit` without the multiplier.
    static void SlicedFilled(const Input& in, bool fillCenter, float amount, VertexHelper& mesh);

    // The rectangle an image draws into, narrowed to the sprite's aspect when asked.
    static Rect DrawingRect(const Input& in, bool preserveAspect);
    // Borders in canvas units, shrunk in proportion on an axis whose two borders do not fit.
    static Vector4 AdjustedBorders(const Input& in);
    static bool HasBorder(const Sprite& sprite);

    // One quad from corner a (bottom left) to b (top right), texture from uvA to uvB.
    static void AddQuad(VertexHelper& mesh, Vector2 a, Vector2 b, Color32 color, Vector2 uvA, Vector2 uvB);
};

}  // namespace engine
