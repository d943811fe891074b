// The image's mirrored, inverse-sliced and sliced-filled builders. Grids live in fixed arrays on
// the stack, so a rebuild allocates nothing once the mesh has its storage.
#include <array>
#include <cmath>

#include "engine/canvas/ImageMesh.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

using Lines = std::array<float, 4>;

// Cells column by column, each column bottom to top; the middle cell only with fill-centre.
void drawGrid(VertexHelper& mesh, const Lines& xs, const Lines& ys, const Lines& us, const Lines& vs, Color32 color, bool fillCenter) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!fillCenter && i == 1 && j == 1) continue;
            ImageMesh::AddQuad(mesh, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, color, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
    }
}

// Texture lines of a sliced grid: a mirrored axis repeats the inner edge and ends on the outer
// edge it started from, so the far border shows the near one reversed.
void textureLines(const SpriteUV& uv, std::optional<Image::MirrorType> mirror, Lines& us, Lines& vs) {
    using M = Image::MirrorType;
    const bool mirrorX = mirror && (*mirror == M::Horizontal || *mirror == M::Quarter);
    const bool mirrorY = mirror && (*mirror == M::Vertical || *mirror == M::Quarter);
    us = {uv.outer.x, uv.inner.x, mirrorX ? uv.inner.x : uv.inner.z, mirrorX ? uv.outer.x : uv.outer.z};
    vs = {uv.outer.y, uv.inner.y, mirrorY ? uv.inner.y : uv.inner.w, mirrorY ? uv.outer.y : uv.outer.w};
}

void addVert(VertexHelper& mesh, float x, float y, Color32 c, float u, float v) { mesh.AddVert({x, y}, c, {u, v, 0, 0}); }

// The cut-off cell: the part left of `fraction` of its width, its texture cut alike.
void filledCell(VertexHelper& mesh, Vector4 cell, Vector4 uv, Color32 color, float fraction) {
    if (fraction < 1) {
        cell.z = cell.x + (cell.z - cell.x) * fraction;
        uv.z = uv.x + (uv.z - uv.x) * fraction;
    }
    ImageMesh::AddQuad(mesh, {cell.x, cell.y}, {cell.z, cell.w}, color, {uv.x, uv.y}, {uv.z, uv.w});
}

}  // namespace

void ImageMesh::Mirrored(const Input& in, bool preserveAspect, Image::MirrorType mirror, VertexHelper& mesh) {
    using M = Image::MirrorType;
    const Rect r = DrawingRect(in, preserveAspect);
    const float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    const float ua = in.uv.outer.x, va = in.uv.outer.y, ub = in.uv.outer.z, vb = in.uv.outer.w;
    const float xs = mirror == M::Vertical ? x1 : (x0 + x1) / 2;
    const float ys = mirror == M::Horizontal ? y1 : (y0 + y1) / 2;
    const Color32 c = in.color;
    mesh.Clear();
    addVert(mesh, x0, y0, c, ua, va);
    addVert(mesh, x0, ys, c, ua, vb);
    addVert(mesh, xs, ys, c, ub, vb);
    addVert(mesh, xs, y0, c, ub, va);
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
    if (mirror == M::Vertical) {
        addVert(mesh, x0, y1, c, ua, va);
        addVert(mesh, x1, y1, c, ub, va);
        mesh.AddTriangle(2, 1, 4);
        mesh.AddTriangle(2, 4, 5);
        return;
    }
    addVert(mesh, x1, y0, c, ua, va);
    addVert(mesh, x1, ys, c, ua, vb);
    mesh.AddTriangle(2, 4, 3);
    mesh.AddTriangle(2, 5, 4);
    if (mirror == M::Horizontal) return;
    addVert(mesh, x1, y1, c, ua, va);
    addVert(mesh, xs, y1, c, ub, va);
    addVert(mesh, x0, y1, c, ua, va);
    mesh.AddTriangle(6, 5, 2);
    mesh.AddTriangle(2, 7, 6);
    mesh.AddTriangle(7, 2, 1);
    mesh.AddTriangle(1, 8, 7);
}

void ImageMesh::SpecialSliced(const Input& in, const Slicing& slicing, VertexHelper& mesh) {
    const Sprite& sprite = in.sprite;
    if (!HasBorder(sprite)) {
        if (slicing.mirror) {
            Mirrored(in, false, *slicing.mirror, mesh);
        } else {
            mesh.Clear();
            Simple(in, false, mesh);
        }
        return;
    }
    const Rect& r = in.rect;
    const float spriteW = static_cast<float>(sprite.rect().width), spriteH = static_cast<float>(sprite.rect().height);
    if (slicing.inverse && (spriteW > r.width || spriteH > r.height)) {
        Debug::LogWarning("Inverse Sliced模式下 不能比原图尺寸小!");
        mesh.Clear();
        Simple(in, slicing.preserveAspect, mesh);
        return;
    }
    const Vector4 a = AdjustedBorders(in);
    Lines xs{0, a.x, 0, r.width}, ys{0, a.y, 0, r.height};
    if (slicing.inverse) {
        // Here r is at least the sprite's size, so neither width is zero.
        const float cx = (a.x + r.width - a.z) / 2, hw = spriteW * (1 - (a.x + a.z) / r.width) / 2;
        const float cy = (a.y + r.height - a.w) / 2, hh = spriteH * (1 - (a.y + a.w) / r.height) / 2;
        xs[1] = cx - hw;
        xs[2] = cx + hw;
        ys[1] = cy - hh;
        ys[2] = cy + hh;
    } else if (slicing.mirror) {
        xs[2] = r.width - (xs[1] - xs[0]);
        ys[2] = r.height - (ys[1] - ys[0]);
    } else {
        xs[2] = r.width - a.z;
        ys[2] = r.height - a.w;
    }
    for (float& x : xs) x += r.x;
    for (float& y : ys) y += r.y;
    Lines us, vs;
    textureLines(in.uv, slicing.inverse ? std::nullopt : slicing.mirror, us, vs);
    mesh.Clear();
    drawGrid(mesh, xs, ys, us, vs, in.color, slicing.fillCenter);
}

void ImageMesh::SlicedFilled(const Input& in, bool fillCenter, float amount, VertexHelper& mesh) {
    mesh.Clear();
    if (amount < 0.001f) return;
    const Rect& r = in.rect;
    const Vector4& o = in.uv.outer;
    if (!HasBorder(in.sprite)) {
        filledCell(mesh, {r.xMin(), r.yMin(), r.xMax(), r.yMax()}, o, in.color, amount);
        return;
    }
    const Vector4 a = AdjustedBorders(in);
    const Lines xs{r.x, r.x + a.x, r.x + r.width - a.z, r.x + r.width};
    const Lines ys{r.y, r.y + a.y, r.y + r.height - a.w, r.y + r.height};
    Lines us, vs;
    textureLines(in.uv, std::nullopt, us, vs);
    const float left = xs[0], total = xs[3] - xs[0];
    const float k = total > 0 ? 1 / total : 1;
    for (int i = 0; i < 3; ++i) {
        const float start = k * (xs[i] - left);
        if (start >= amount) continue;
        const float end = k * (xs[i + 1] - left);
        // A column of no width is drawn whole (as nothing) rather than divided by zero.
        const float fraction = end > start ? (amount - start) / (end - start) : 1;
        for (int j = 0; j < 3; ++j) {
            if (!fillCenter && i == 1 && j == 1) continue;
            filledCell(mesh, {xs[i], ys[j], xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1], vs[j + 1]}, in.color, fraction);
        }
    }
}

}  // namespace engine
