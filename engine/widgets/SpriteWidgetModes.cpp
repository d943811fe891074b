// The sprite widget's mirrored, stretched-border, cut-off and sliding fills.
#include <algorithm>
#include <utility>

#include "engine/widgets/SpriteWidget.h"

namespace engine {

// The right quad runs its u coordinates backwards, so uv.z lies on both sides of the middle line
// and the halves join there. With x from -50 to 50, the left quad covers -50 to 0 and the right
// one 0 to 50.
void SpriteWidget::SimpleMirroredFill(WidgetGeometry& g, const Vector4& v, const Vector4& uv) const {
    const float mx = (v.x + v.z) / 2;
    g.AddQuad(v.x, v.y, mx, v.w, uv.x, uv.y, uv.z, uv.w, color);
    g.AddQuad(mx, v.y, v.z, v.w, uv.z, uv.y, uv.x, uv.w, color);
}

// Only the top-left quad takes the texture as it is. The right quads swap u and the bottom ones
// swap v, so all four meet at the centre on the same texture point, (uv.z, uv.y).
void SpriteWidget::SimpleCrossMirrorFill(WidgetGeometry& g, const Vector4& v, const Vector4& uv) const {
    const float mx = (v.x + v.z) / 2, my = (v.y + v.w) / 2;
    g.AddQuad(v.x, my, mx, v.w, uv.x, uv.y, uv.z, uv.w, color);
    g.AddQuad(v.x, v.y, mx, my, uv.x, uv.w, uv.z, uv.y, color);
    g.AddQuad(mx, my, v.z, v.w, uv.z, uv.y, uv.x, uv.w, color);
    g.AddQuad(mx, v.y, v.z, my, uv.z, uv.w, uv.x, uv.y, color);
}

void SpriteWidget::SlicedMirrorFill(WidgetGeometry& g, const Vector4& v, const WidgetSprite& s) const {
    if (!s.hasBorder()) {
        SimpleMirroredFill(g, v, outerUV());
        return;
    }
    const float px = atlas->pixelSize;
    const float bl = s.borderLeft * px, bb = s.borderBottom * px, br = s.borderRight * px, bt = s.borderTop * px;
    const Vector4 o = outerRect(), in = innerRect();
    const float mx = (v.x + v.z) / 2;
    SliceLines left{{v.x, v.x + bl, mx - br, mx}, {v.y, v.y + bb, v.w - bt, v.w}, {o.x, in.x, in.z, o.z}, {o.y, in.y, in.w, o.w}};
    DrawCells(g, left, 0, 2);
    // The right half lists the texture lines from right to left, and its border widths swap sides
    // with them. With x from -50 to 50, bl 10 and br 5, the left lines are -50, -40, -5, 0 and
    // these are 0, 5, 40, 50.
    SliceLines right{{mx, mx + br, v.z - bl, v.z}, {v.y, v.y + bb, v.w - bt, v.w}, {o.z, in.z, in.x, o.x}, {o.y, in.y, in.w, o.w}};
    DrawCells(g, right, 0, 2);
}

void SpriteWidget::SlicedFlipFill(WidgetGeometry& g, const Vector4& v, const WidgetSprite& s) const {
    if (!s.hasBorder()) {
        SimpleFill(g, v, outerUV());
        return;
    }
    const float px = atlas->pixelSize;
    const float bl = s.borderLeft * px, bb = s.borderBottom * px, br = s.borderRight * px, bt = s.borderTop * px;
    const Vector4 o = outerRect(), in = innerRect();
    const float pw = (o.z - o.x) * static_cast<float>(atlas->textureWidth) * px;
    const float ph = (o.w - o.y) * static_cast<float>(atlas->textureHeight) * px;
    // The outer columns together take the width beyond the sprite's own, plus their normal size.
    // With width 200, pw 100 and borders adding up to 50, kx is 3: the borders fill 150 and the
    // middle keeps 50. When both borders are zero, the divisor 1 avoids a division by zero and the
    // middle takes the whole width.
    const float kx = (static_cast<float>(width) - pw) / (bl + br != 0 ? bl + br : 1) + 1;
    const float ky = (static_cast<float>(height) - ph) / (bb + bt != 0 ? bb + bt : 1) + 1;
    SliceLines l{{v.x, v.x + br * kx, v.z - bl * kx, v.z}, {v.y, v.y + bb * ky, v.w - bt * ky, v.w}, {o.x, in.x, in.z, o.z}, {o.y, in.y, in.w, o.w}};
    if (flip == Flip::Horizontally || flip == Flip::Both) std::reverse(std::begin(l.us), std::end(l.us));
    if (flip == Flip::Vertically || flip == Flip::Both) std::reverse(std::begin(l.vs), std::end(l.vs));
    DrawCells(g, l, 0, 2);
}

void SpriteWidget::SlicedFilledFill(WidgetGeometry& g, const Vector4& v, const WidgetSprite& s) const {
    if (!s.hasBorder()) {
        FilledFill(g, v, outerUV());
        return;
    }
    SliceLines l = SlicedLines(v, s);
    const float cut = v.x + fillAmount * static_cast<float>(width);
    for (int x = 0; x < 3; ++x) {
        if (l.xs[x] > cut) break;
        const bool lastColumn = l.xs[x + 1] > cut;
        // The column that holds the cut is shortened in position and texture by the same share, so
        // its picture is cropped rather than squeezed. With lines -50, -40, 40, 50 and a fill of
        // 0.5, the cut is 0, so column 0 is drawn whole and column 1 keeps half.
        if (lastColumn) {
            const float span = l.xs[x + 1] - l.xs[x];
            const float t = span > 0 ? (cut - l.xs[x]) / span : 0;
            l.us[x + 1] = l.us[x] + (l.us[x + 1] - l.us[x]) * t;
            l.xs[x + 1] = cut;
        }
        DrawCells(g, l, x, x);
        if (lastColumn) break;
    }
}

void SpriteWidget::SlideFill(WidgetGeometry& g, const Vector4& v) const {
    // OnFill draws nothing without the atlas's sprite, so the atlas is there.
    if (atlas->textureWidth <= 0) return;
    const Vector4 o = outerRect();
    // Flips go into these copies, because pw is measured from the unflipped rectangle and must not
    // turn negative.
    float u0 = o.x, u1 = o.z, t0 = o.y, t1 = o.w;
    if (flip == Flip::Horizontally || flip == Flip::Both) std::swap(u0, u1);
    if (flip == Flip::Vertically || flip == Flip::Both) std::swap(t0, t1);
    const float w = static_cast<float>(width);
    const float pw = (o.z - o.x) * static_cast<float>(atlas->textureWidth);
    // The sprite's left edge, counted from the widget's left. With w 100 and pw 40, a slide of 0.7
    // gives 30. A slide of 0.3 gives -10, so 30 units stay visible and u0 moves a quarter of the
    // way to u1.
    const float d = slideAmount * w - pw;
    float x0 = v.x + d, x1 = v.z - (1 - slideAmount) * w;
    if (d < 0) {
        // The sprite sticks out on the left: only its part inside the widget is drawn.
        x0 = v.x;
        x1 = v.x + pw + d;
        if (pw > 0) u0 = u0 + (u1 - u0) * (-d / pw);
    }
    g.AddQuad(x0, v.y, x1, v.w, u0, t0, u1, t1, color);
}

}  // namespace engine
