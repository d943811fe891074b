/*
 * Finds the named sprite in the atlas, converts its pixel rectangle to texture coordinates and
 * emits quads in the way the widget's type asks for. `OnFill` is the entry point and returns early
 * without a sprite, so the fill methods can use the atlas without checking it. Flipping is applied
 * in `outerUV()`, and the fills that take their coordinates from there follow it.
 */
#include "engine/widgets/SpriteWidget.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

const WidgetSprite* SpriteWidget::GetAtlasSprite() const {
    const WidgetAtlas* a = atlas.get();
    return a ? a->GetSprite(spriteName) : nullptr;
}

Vector4 SpriteWidget::outerUV() const {
    const WidgetAtlas* a = atlas.get();
    const WidgetSprite* s = GetAtlasSprite();
    if (a == nullptr || s == nullptr || a->textureWidth <= 0 || a->textureHeight <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(a->textureWidth), h = static_cast<float>(a->textureHeight);
    // Atlas rows count from the top and texture coordinates from the bottom, hence the 1 minus. In
    // a 256 by 256 atlas, a 64 by 32 sprite at (64, 0) gives {0.25, 0.875, 0.5, 1}.
    Vector4 uv{s->x / w, 1 - (s->y + s->height) / h, (s->x + s->width) / w, 1 - s->y / h};
    // Swapping two opposite edges mirrors the image while the quad's corners stay where they are.
    if (flip == Flip::Horizontally || flip == Flip::Both) std::swap(uv.x, uv.z);
    if (flip == Flip::Vertically || flip == Flip::Both) std::swap(uv.y, uv.w);
    return uv;
}

// The same rectangle as `outerUV()` but without the flip, so left stays below right for
// `innerRect()` to inset.
Vector4 SpriteWidget::outerRect() const {
    const WidgetAtlas* a = atlas.get();
    const WidgetSprite* s = GetAtlasSprite();
    if (a == nullptr || s == nullptr || a->textureWidth <= 0 || a->textureHeight <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(a->textureWidth), h = static_cast<float>(a->textureHeight);
    return {s->x / w, 1 - (s->y + s->height) / h, (s->x + s->width) / w, 1 - s->y / h};
}

Vector4 SpriteWidget::innerRect() const {
    const WidgetAtlas* a = atlas.get();
    const WidgetSprite* s = GetAtlasSprite();
    const Vector4 o = outerRect();
    if (a == nullptr || s == nullptr || a->textureWidth <= 0 || a->textureHeight <= 0) return o;
    const float w = static_cast<float>(a->textureWidth), h = static_cast<float>(a->textureHeight);
    return {o.x + s->borderLeft / w, o.y + s->borderBottom / h, o.z - s->borderRight / w, o.w - s->borderTop / h};
}

void SpriteWidget::MakePixelPerfect() {
    const WidgetSprite* s = GetAtlasSprite();
    // Sliced and tiled sprites keep their size, since they are made to fill a rectangle of another
    // size.
    if (s == nullptr || type == Type::Sliced || type == Type::Tiled) return;
    width = s->width;
    height = s->height;
    MarkAsChanged();
}

void SpriteWidget::SimpleFill(WidgetGeometry& g, const Vector4& v, const Vector4& uv) const {
    g.AddQuad(v.x, v.y, v.z, v.w, uv.x, uv.y, uv.z, uv.w, color);
}

SpriteWidget::SliceLines SpriteWidget::SlicedLines(const Vector4& v, const WidgetSprite& s) const {
    const Vector4 uv = outerUV();
    const float px = atlas->pixelSize;
    const float w = s.width > 0 ? static_cast<float>(s.width) : 1, h = s.height > 0 ? static_cast<float>(s.height) : 1;
    // Texture units per sprite pixel. After a flip these turn negative, so the border lines still
    // step inwards from the swapped edges.
    const float du = (uv.z - uv.x) / w, dv = (uv.w - uv.y) / h;
    // Four lines per axis bound three columns and rows. With a pixel size of 1 and borders of 10,
    // a width from 0 to 100 gives 0, 10, 90, 100: the corners keep their size and the middle
    // stretches.
    return {{v.x, v.x + s.borderLeft * px, v.z - s.borderRight * px, v.z},
            {v.y, v.y + s.borderBottom * px, v.w - s.borderTop * px, v.w},
            {uv.x, uv.x + s.borderLeft * du, uv.z - s.borderRight * du, uv.z},
            {uv.y, uv.y + s.borderBottom * dv, uv.w - s.borderTop * dv, uv.w}};
}

void SpriteWidget::DrawCells(WidgetGeometry& g, const SliceLines& l, int firstColumn, int lastColumn) const {
    for (int x = firstColumn; x <= lastColumn; ++x) {
        for (int y = 0; y < 3; ++y) {
            // Cell (1, 1) is the middle one; leaving it out draws a frame.
            if (!centerVisible && x == 1 && y == 1) continue;
            g.AddQuad(l.xs[x], l.ys[y], l.xs[x + 1], l.ys[y + 1], l.us[x], l.vs[y], l.us[x + 1], l.vs[y + 1], color);
        }
    }
}

void SpriteWidget::SlicedFill(WidgetGeometry& g, const Vector4& v, const WidgetSprite& s) const {
    if (!s.hasBorder()) {
        SimpleFill(g, v, outerUV());
        return;
    }
    DrawCells(g, SlicedLines(v, s), 0, 2);
}

void SpriteWidget::TiledFill(WidgetGeometry& g, const Vector4& v, const WidgetSprite& s) const {
    const Vector4 uv = outerUV();
    const float tw = s.width * atlas->pixelSize, th = s.height * atlas->pixelSize;
    // A tile without size would keep the loops below from advancing.
    if (tw <= 0 || th <= 0) return;
    // Tiles start at the bottom-left, and the last in each direction is cut along with its
    // texture: a width of 100 with 40-wide tiles gives 40, 40 and 20, the last showing half the
    // sprite. The small slack avoids a sliver caused by rounding.
    for (float y = v.y; y < v.w - 1e-4f; y += th) {
        const float y1 = std::min(y + th, v.w);
        const float fv = (y1 - y) / th;
        for (float x = v.x; x < v.z - 1e-4f; x += tw) {
            const float x1 = std::min(x + tw, v.z);
            const float fu = (x1 - x) / tw;
            g.AddQuad(x, y, x1, y1, uv.x, uv.y, uv.x + (uv.z - uv.x) * fu, uv.y + (uv.w - uv.y) * fv, color);
        }
    }
}

void SpriteWidget::FilledFill(WidgetGeometry& g, const Vector4& v, const Vector4& uv) const {
    const float t = std::clamp(fillAmount, 0.0f, 1.0f);
    if (t <= 0.001f) return;
    // Position and texture are cut by the same share, so the sprite is uncovered rather than
    // squeezed. Horizontal fills grow from the left, or from the right when inverted.
    Vector4 p = v, q = uv;
    if (fillDirection == FillDirection::Horizontal) {
        if (invert) {
            p.x = v.z - (v.z - v.x) * t;
            q.x = uv.z - (uv.z - uv.x) * t;
        } else {
            p.z = v.x + (v.z - v.x) * t;
            q.z = uv.x + (uv.z - uv.x) * t;
        }
    } else if (invert) {
        p.w = v.y + (v.w - v.y) * t;
        q.w = uv.y + (uv.w - uv.y) * t;
    } else {
        // A vertical fill hangs from the top edge: at 0.25, a height from 0 to 200 is drawn from
        // 150 to 200. Inverted, it rises from the bottom.
        p.y = v.w - (v.w - v.y) * t;
        q.y = uv.w - (uv.w - uv.y) * t;
    }
    g.AddQuad(p.x, p.y, p.z, p.w, q.x, q.y, q.z, q.w, color);
}

void SpriteWidget::OnFill(WidgetGeometry& g) {
    const WidgetSprite* s = GetAtlasSprite();
    if (s == nullptr) return;
    const Vector4 v = drawingDimensions();
    switch (type) {
        case Type::Simple:
        case Type::Advanced: SimpleFill(g, v, outerUV()); break;
        case Type::Sliced: SlicedFill(g, v, *s); break;
        case Type::Tiled: TiledFill(g, v, *s); break;
        case Type::Filled: FilledFill(g, v, outerUV()); break;
        case Type::SlicedFlip: SlicedFlipFill(g, v, *s); break;
        case Type::Slide: SlideFill(g, v); break;
        case Type::SlicedFilled: SlicedFilledFill(g, v, *s); break;
        case Type::MirroredSimple: SimpleMirroredFill(g, v, outerUV()); break;
        case Type::MirroredSliced: SlicedMirrorFill(g, v, *s); break;
        case Type::MirroredCrossSimple: SimpleCrossMirrorFill(g, v, outerUV()); break;
    }
}

Component* SpriteWidget::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<SpriteWidget>();
    // The base widget's settings are copied first; the atlas is shared with the copy, not
    // duplicated.
    CopyWidgetTo(*copy);
    copy->atlas = atlas;
    copy->spriteName = spriteName;
    copy->type = type;
    copy->flip = flip;
    copy->fillDirection = fillDirection;
    copy->fillAmount = fillAmount;
    copy->invert = invert;
    copy->centerVisible = centerVisible;
    copy->slideAmount = slideAmount;
    return copy;
}

}  // namespace engine
