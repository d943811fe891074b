/*
 * Turns a rectangle, a colour and a sprite's texture coordinates into quads appended to a mesh.
 * Simple, Sliced, Tiled and the straight fills place upright quads through AddQuad, while the
 * round fills go from Filled through radial to quadrantPiece, which cuts one quadrant at a time.
 * Border sizes are sprite pixels divided by pixelsPerUnit. Angles are in degrees,
 * counter-clockwise from the right, with y pointing up. No state is kept between calls, and the
 * mesh is not cleared here.
 */
#include "engine/canvas/ImageMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Each axis has its own t, and neither is clamped.
Vector2 lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

// Returns the borders in canvas units as (left, bottom, right, top). If two opposite borders do
// not fit, both shrink by the same factor until they just fill the side: 30 and 10 in a width of
// 20 give k = 0.5, so 15 and 5, with no room left for the middle. The two axes are scaled apart
// from each other.
Vector4 ImageMesh::AdjustedBorders(const Input& in) {
    Vector4 b{in.sprite.borderLeft / in.pixelsPerUnit, in.sprite.borderBottom / in.pixelsPerUnit,
              in.sprite.borderRight / in.pixelsPerUnit, in.sprite.borderTop / in.pixelsPerUnit};
    const float sumX = b.x + b.z, sumY = b.y + b.w;
    if (sumX > in.rect.width && sumX > 0) {
        const float k = in.rect.width / sumX;
        b.x *= k;
        b.z *= k;
    }
    if (sumY > in.rect.height && sumY > 0) {
        const float k = in.rect.height / sumY;
        b.y *= k;
        b.w *= k;
    }
    return b;
}

bool ImageMesh::HasBorder(const Sprite& s) { return s.borderLeft > 0 || s.borderBottom > 0 || s.borderRight > 0 || s.borderTop > 0; }

void ImageMesh::AddQuad(VertexHelper& mesh, Vector2 a, Vector2 b, Color32 color, Vector2 uvA, Vector2 uvB) {
    // Indices count from the vertices already present, so quads can be added one after another to
    // the same mesh.
    const int start = mesh.currentVertCount();
    mesh.AddVert({a.x, a.y}, color, {uvA.x, uvA.y, 0, 0});
    mesh.AddVert({a.x, b.y}, color, {uvA.x, uvB.y, 0, 0});
    mesh.AddVert({b.x, b.y}, color, {uvB.x, uvB.y, 0, 0});
    mesh.AddVert({b.x, a.y}, color, {uvB.x, uvA.y, 0, 0});
    mesh.AddTriangle(start, start + 1, start + 2);
    mesh.AddTriangle(start + 2, start + 3, start);
}

Rect ImageMesh::DrawingRect(const Input& in, bool preserveAspect) {
    Rect r = in.rect;
    const float sw = static_cast<float>(in.sprite.rect().width), sh = static_cast<float>(in.sprite.rect().height);
    // Fits the sprite's proportions inside the rectangle and centres it. A 200x100 sprite in a
    // 100x100 rectangle has aspect 2 against 1, so it keeps the width, gets height 50 and moves up
    // by 25. A zero size on either side skips this, as the ratios would divide by zero.
    if (preserveAspect && sw > 0 && sh > 0 && r.width > 0 && r.height > 0) {
        const float spriteAspect = sw / sh;
        if (spriteAspect > r.width / r.height) {
            const float h = r.width / spriteAspect;
            r = {r.x, r.y + (r.height - h) / 2, r.width, h};
        } else {
            const float w = r.height * spriteAspect;
            r = {r.x + (r.width - w) / 2, r.y, w, r.height};
        }
    }
    return r;
}

void ImageMesh::Simple(const Input& in, bool preserveAspect, VertexHelper& mesh) {
    const Rect r = DrawingRect(in, preserveAspect);
    AddQuad(mesh, r.min(), r.max(), in.color, {in.uv.outer.x, in.uv.outer.y}, {in.uv.outer.z, in.uv.outer.w});
}

void ImageMesh::Sliced(const Input& in, bool fillCenter, VertexHelper& mesh) {
    // Without borders fillCenter has no say: the whole sprite is drawn even when it is off.
    if (!HasBorder(in.sprite)) {
        Simple(in, false, mesh);
        return;
    }
    const Vector4 b = AdjustedBorders(in);
    const Rect& r = in.rect;
    // Four cut positions per axis, paired by index with the four texture cuts below. A rectangle
    // from 0 to 100 with borders of 10 is cut at 0, 10, 90 and 100, so the middle cells take up
    // the stretch while the corners keep their size.
    const std::array<float, 4> xs{r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const std::array<float, 4> ys{r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const std::array<float, 4> us{in.uv.outer.x, in.uv.inner.x, in.uv.inner.z, in.uv.outer.z};
    const std::array<float, 4> vs{in.uv.outer.y, in.uv.inner.y, in.uv.inner.w, in.uv.outer.w};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter && x == 1 && y == 1) continue;
            AddQuad(mesh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, in.color, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
    }
}

// Tiles repeat the sprite's inner part at its own size; the last row and column are cut, their
// texture coordinates cut with them. Borders, when the sprite has them, frame the tiles as in
// the sliced image, with the edges tiled along their length.
void ImageMesh::Tiled(const Input& in, bool fillCenter, VertexHelper& mesh) {
    const Vector4 b = HasBorder(in.sprite) ? AdjustedBorders(in) : Vector4{};
    // Uses the sprite's full borders, not the shrunk ones: 64 pixels with borders of 8 on both
    // sides at 2 pixels per unit give a tile 24 wide.
    const float tileW = (static_cast<float>(in.sprite.rect().width) - in.sprite.borderLeft - in.sprite.borderRight) / in.pixelsPerUnit;
    const float tileH = (static_cast<float>(in.sprite.rect().height) - in.sprite.borderBottom - in.sprite.borderTop) / in.pixelsPerUnit;
    const Rect& r = in.rect;
    const Vector2 innerMin{r.xMin() + b.x, r.yMin() + b.y};
    const Vector2 innerMax{r.xMax() - b.z, r.yMax() - b.w};
    const Vector2 uvMin{in.uv.inner.x, in.uv.inner.y}, uvMax{in.uv.inner.z, in.uv.inner.w};
    // A step of zero or less would keep the loop in tilesAlong from ever ending. Nothing is drawn
    // in that case, borders included.
    if (tileW <= 0 || tileH <= 0) return;
    // Rows and columns of tiles over [from, to) along each axis; nothing for an empty range.
    auto tilesAlong = [](float from, float to, float size, auto emit) {
        // A range from 0 to 100 with size 48 gives tiles at 0, 48 and 96, the last one 4 wide with
        // fraction 4/48. The small tolerance stops rounding errors from adding a sliver at the
        // end.
        for (float start = from; start < to - 1e-5f; start += size) emit(start, std::min(start + size, to), std::min(1.0f, (to - start) / size));
    };
    auto tileArea = [&](Vector2 lo, Vector2 hi, bool alongX, bool alongY, Vector2 tuvA, Vector2 tuvB) {
        // On an axis that is not tiled the step is the whole range, so there is one tile with
        // uncut texture coordinates. A border of zero width gives an empty range and is dropped on
        // the next line, before it can become a zero step.
        const float sx = alongX ? tileW : hi.x - lo.x, sy = alongY ? tileH : hi.y - lo.y;
        if (sx <= 0 || sy <= 0) return;
        tilesAlong(lo.x, hi.x, sx, [&](float x0, float x1, float fx) {
            tilesAlong(lo.y, hi.y, sy, [&](float y0, float y1, float fy) {
                const Vector2 uvB{tuvA.x + (tuvB.x - tuvA.x) * (alongX ? fx : 1), tuvA.y + (tuvB.y - tuvA.y) * (alongY ? fy : 1)};
                AddQuad(mesh, {x0, y0}, {x1, y1}, in.color, tuvA, uvB);
            });
        });
    };
    if (fillCenter) tileArea(innerMin, innerMax, true, true, uvMin, uvMax);
    if (!HasBorder(in.sprite)) return;
    const Vector4& o = in.uv.outer;
    // The left, right, bottom and top edges, in this order, each tiled along its length and
    // stretched across its thickness.
    tileArea({r.xMin(), innerMin.y}, {innerMin.x, innerMax.y}, false, true, {o.x, uvMin.y}, {uvMin.x, uvMax.y});
    tileArea({innerMax.x, innerMin.y}, {r.xMax(), innerMax.y}, false, true, {uvMax.x, uvMin.y}, {o.z, uvMax.y});
    tileArea({innerMin.x, r.yMin()}, {innerMax.x, innerMin.y}, true, false, {uvMin.x, o.y}, {uvMax.x, uvMin.y});
    tileArea({innerMin.x, innerMax.y}, {innerMax.x, r.yMax()}, true, false, {uvMin.x, uvMax.y}, {uvMax.x, o.w});
    // The four corners are single quads and are added even where a missing border leaves them
    // without area.
    AddQuad(mesh, r.min(), innerMin, in.color, {o.x, o.y}, uvMin);
    AddQuad(mesh, {innerMax.x, r.yMin()}, {r.xMax(), innerMin.y}, in.color, {uvMax.x, o.y}, {o.z, uvMin.y});
    AddQuad(mesh, {r.xMin(), innerMax.y}, {innerMin.x, r.yMax()}, in.color, {o.x, uvMax.y}, {uvMin.x, o.w});
    AddQuad(mesh, innerMax, r.max(), in.color, uvMax, {o.z, o.w});
}

namespace {

struct Sector {
    float from, to;  // counter-clockwise degrees, from <= to
};

// The part of one quadrant (a rectangle with its pivot corner at c, spanning w along the axis at
// `base` degrees and h along the axis at base + 90) covered by the angles [a, b] relative to
// `base`, as one quad (c, the edge point at a, the far corner when inside, the edge point at b).
void quadrantPiece(VertexHelper& mesh, const ImageMesh::Input& in, Vector2 c, float base, float w, float h, float a, float b) {
    // Callers pass angles far outside the quadrant. A sector from 80 to 100 becomes 80 to 90 in
    // the quadrant at base 0, and 0 to 10 in the one at base 90; a sector that misses the quadrant
    // collapses to nothing and is dropped below.
    a = std::clamp(a, 0.0f, 90.0f);
    b = std::clamp(b, 0.0f, 90.0f);
    if (b - a <= 1e-4f || w <= 0 || h <= 0) return;
    const float rad = base * Mathf::Deg2Rad;
    // Local axes: u points along w and v is u turned by 90 degrees, so the same geometry serves
    // the four quadrants.
    const Vector2 u{std::cos(rad), std::sin(rad)}, v{-std::sin(rad), std::cos(rad)};
    auto edgePoint = [&](float degrees) {
        const float t = degrees * Mathf::Deg2Rad;
        const float cs = std::cos(t), sn = std::sin(t);
        // Finds where the ray leaves the quadrant: through the side at distance w while it is
        // flatter than the diagonal, otherwise through the side at h. With w = 100 and h = 50 a
        // ray at 45 degrees is steeper, so reach is 50 / 0.707 = 70.7 and the point is (50, 50).
        const float reach = (sn * w <= cs * h) ? w / std::max(cs, 1e-6f) : h / std::max(sn, 1e-6f);
        return Vector2{cs * reach, sn * reach};
    };
    const float cornerAngle = std::atan2(h, w) * Mathf::Rad2Deg;
    const Vector2 p1 = edgePoint(a), p2 = edgePoint(b);
    // If the far corner lies between the two rays, the outline must bend around it or the corner
    // would be cut off. Otherwise mid equals p2 and the second triangle has no area.
    const Vector2 mid = (a < cornerAngle && cornerAngle < b) ? Vector2{w, h} : p2;
    const Vector2 local[4] = {{0, 0}, p1, mid, p2};
    const Rect& r = in.rect;
    const int start = mesh.currentVertCount();
    for (const Vector2& l : local) {
        const Vector2 p{c.x + u.x * l.x + v.x * l.y, c.y + u.y * l.x + v.y * l.y};
        // Texture coordinates follow the position within the full rectangle, so the picture stays
        // still while the sector opens.
        const Vector2 t{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
        const Vector2 uv = lerp({in.uv.outer.x, in.uv.outer.y}, {in.uv.outer.z, in.uv.outer.w}, t);
        mesh.AddVert({p.x, p.y}, in.color, {uv.x, uv.y, 0, 0});
    }
    mesh.AddTriangle(start, start + 1, start + 2);
    mesh.AddTriangle(start + 2, start + 3, start);
}

// Covers the sector [from, to] (degrees, may leave [0, 360)) by the quadrants around c.
void radial(VertexHelper& mesh, const ImageMesh::Input& in, Vector2 c, Sector sector, int firstQuadrant, int quadrants) {
    const Rect& r = in.rect;
    for (int q = firstQuadrant; q < firstQuadrant + quadrants; ++q) {
        // Wraps the index, as a half turn that starts at quadrant 3 goes on to 4, which is
        // quadrant 0.
        const int k = ((q % 4) + 4) % 4;
        const float base = static_cast<float>(k) * 90;
        // For each quadrant, the distance from c to the rectangle's edge along its base axis, then
        // along the axis 90 degrees further on. This is why width and height trade places in the
        // odd quadrants.
        const float extents[4][2] = {{r.xMax() - c.x, r.yMax() - c.y},
                                     {r.yMax() - c.y, c.x - r.xMin()},
                                     {c.x - r.xMin(), c.y - r.yMin()},
                                     {c.y - r.yMin(), r.xMax() - c.x}};
        // The sector may lie a full turn away from the quadrant's own angles. From -90 to 270, the
        // quadrant at 270 is missed with shift 0 but gets 0 to 360 with shift 360, which is
        // clamped to the full quadrant. As long as the sweep is at most 360 degrees, the shifted
        // copies do not overlap.
        for (float shift : {-360.0f, 0.0f, 360.0f}) {
            quadrantPiece(mesh, in, c, base, extents[k][0], extents[k][1], sector.from + shift - base, sector.to + shift - base);
        }
    }
}

}  // namespace

void ImageMesh::Filled(const Input& in, const Fill& fill, VertexHelper& mesh) {
    if (fill.amount <= 0.001f) return;
    const Rect& r = in.rect;
    const Vector4& o = in.uv.outer;
    const float t = fill.amount;
    using M = Image::FillMethod;
    if (fill.method == M::Horizontal || fill.method == M::Vertical) {
        // Straight fills move one side of the quad and its texture coordinate by the same share,
        // so the picture is cropped, not squeezed. With width 200, origin 1 and amount 0.25 the
        // left side moves to 50 before the right edge, showing the last quarter of the sprite.
        // Origins other than 1 count as 0.
        Vector2 a = r.min(), b = r.max(), uvA{o.x, o.y}, uvB{o.z, o.w};
        if (fill.method == M::Horizontal) {
            if (fill.origin == 1) {
                a.x = r.xMax() - r.width * t;
                uvA.x = o.z - (o.z - o.x) * t;
            } else {
                b.x = r.xMin() + r.width * t;
                uvB.x = o.x + (o.z - o.x) * t;
            }
        } else if (fill.origin == 1) {
            a.y = r.yMax() - r.height * t;
            uvA.y = o.w - (o.w - o.y) * t;
        } else {
            b.y = r.yMin() + r.height * t;
            uvB.y = o.y + (o.w - o.y) * t;
        }
        AddQuad(mesh, a, b, in.color, uvA, uvB);
        return;
    }
    const float span = fill.method == M::Radial90 ? 90.0f : fill.method == M::Radial180 ? 180.0f : 360.0f;
    const float sweep = span * t;
    if (fill.method == M::Radial360) {
        static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
        // The double modulo keeps the index in 0 to 3 for negative origins too: -1 becomes 3.
        const float start = kStart[((fill.origin % 4) + 4) % 4];
        // Angles grow counter-clockwise, so a clockwise fill ends at the start angle and extends
        // below it. From the top (90) an amount of 0.25 covers 0 to 90, the upper right quarter.
        const Sector s = fill.clockwise ? Sector{start - sweep, start} : Sector{start, start + sweep};
        radial(mesh, in, r.center(), s, 0, 4);
        return;
    }
    if (fill.method == M::Radial180) {
        static constexpr float kBase[4] = {0, 270, 180, 90};  // bottom, left, top, right edge
        const int o4 = ((fill.origin % 4) + 4) % 4;
        const Vector2 centres[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        // The half turn from base to base + 180 faces into the rectangle from the middle of the
        // chosen edge, so two quadrants cover it. A clockwise fill begins at the far end: from the
        // bottom, amount 0.5 covers 90 to 180, the left half.
        const float base = kBase[o4];
        const Sector s = fill.clockwise ? Sector{base + 180 - sweep, base + 180} : Sector{base, base + sweep};
        radial(mesh, in, centres[o4], s, static_cast<int>(base / 90), 2);
        return;
    }
    static constexpr float kBase[4] = {0, 270, 180, 90};  // bottom left, top left, top right, bottom right
    const int o4 = ((fill.origin % 4) + 4) % 4;
    const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    // The base is chosen so that the one quadrant at the corner spans the whole rectangle. From
    // the bottom left, clockwise at 0.5, the sector is 45 to 90, the wedge along the left edge.
    const float base = kBase[o4];
    const Sector s = fill.clockwise ? Sector{base + 90 - sweep, base + 90} : Sector{base, base + sweep};
    radial(mesh, in, corners[o4], s, static_cast<int>(base / 90), 1);
}

}  // namespace engine
