/*
 * Implements a set of shader passes as per-pixel functions on the CPU and registers them under the
 * shader names and pass numbers. For each blit, the executor hands a pass a context with the
 * source, the destination and the bound properties; the pass computes every destination pixel from
 * these. The passes keep no state between calls. The edge detection parts depend on each other's
 * layout: the draw pass packs normal and depth into one color, which the outline pass unpacks.
 */
#include "tests/support/ShaderStandIns.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"
#include "engine/pipeline/BlitExecutor.h"
#include "engine/pipeline/FlatRectPaint.h"
#include "engine/pipeline/ShaderProperty.h"

namespace shaderstandins {
namespace {

using engine::BlitContext;
using engine::Color;
using engine::PixelImage;

// Properties are looked up by numeric id, so names are converted first.
int id(const char* name) { return engine::ShaderProperty::ToID(name); }

template <class Function>
void eachPixel(const BlitContext& blit, Function&& pixel) {
    for (int y = 0; y < blit.destination.height(); ++y)
        for (int x = 0; x < blit.destination.width(); ++x) blit.destination.At(x, y) = pixel(x, y);
}

// Each destination texel averages the source texels it covers.
void downSample(const BlitContext& blit) {
    const PixelImage& src = blit.source;
    const int dw = std::max(blit.destination.width(), 1);
    const int dh = std::max(blit.destination.height(), 1);
    eachPixel(blit, [&](int x, int y) {
        // Integer bounds split the source without gaps or overlap when shrinking: 5 texels to 2
        // gives ranges 0 to 2 and 2 to 5, ends excluded. When enlarging, a range could be empty,
        // so it is widened to one texel; otherwise the average would divide by zero.
        const int x0 = x * src.width() / dw, x1 = std::max(x0 + 1, (x + 1) * src.width() / dw);
        const int y0 = y * src.height() / dh, y1 = std::max(y0 + 1, (y + 1) * src.height() / dh);
        Color sum{0, 0, 0, 0};
        for (int sy = y0; sy < y1; ++sy)
            for (int sx = x0; sx < x1; ++sx) sum += src.Clamped(sx, sy);
        return sum / static_cast<float>((x1 - x0) * (y1 - y0));
    });
}

void blurAlong(const BlitContext& blit, int dx, int dy) {
    // The distance is rounded to whole texels and kept at 1 or more: 0.4 becomes 1 and 2.5 becomes
    // 3. A step of 0 would put all three taps on the same texel and blur nothing.
    const int step = std::max(1, static_cast<int>(std::lround(blit.Float(id("_DownSampleValue"), 1))));
    const PixelImage& src = blit.source;
    eachPixel(blit, [&](int x, int y) {
        // The weights add up to 1, so a flat area keeps its brightness. Taps beyond the border are
        // clamped to the edge.
        return src.Clamped(x - dx * step, y - dy * step) * 0.25f + src.Clamped(x, y) * 0.5f +
               src.Clamped(x + dx * step, y + dy * step) * 0.25f;
    });
}

// Samples at the pixel's centre in normalized coordinates, so the image may differ in size from
// the destination. For a width of 4, pixel 0 reads at 0.125. The fallback stands for an unbound
// texture.
Color sampleAt(const PixelImage* image, const BlitContext& blit, int x, int y, const Color& fallback) {
    if (image == nullptr) return fallback;
    return image->Sample((x + 0.5f) / blit.destination.width(), (y + 0.5f) / blit.destination.height(),
                         engine::FilterMode::Bilinear);
}

void maskMix(const BlitContext& blit) {
    const PixelImage* source = blit.Texture(id("_SourceTexture"));
    const PixelImage* mask = blit.Texture(id("_BlurMaskTex"));
    eachPixel(blit, [&](int x, int y) {
        const Color blurred = blit.SourceAt(x, y);
        // Mask red 0 keeps the blurred pixel and 1 restores the sharp one. Without a source
        // texture both ends are the blurred color, so the mask has no effect.
        return Color::LerpUnclamped(blurred, sampleAt(source, blit, x, y, blurred), sampleAt(mask, blit, x, y, Color{}).r);
    });
}

void darken(const BlitContext& blit) {
    const PixelImage* mask = blit.Texture(id("_MaskTex"));
    eachPixel(blit, [&](int x, int y) {
        // White is the neutral factor here, so an unset mask leaves the frame as it was. Alpha is
        // passed through.
        const Color m = sampleAt(mask, blit, x, y, Color::white());
        const Color c = blit.SourceAt(x, y);
        return Color{c.r * m.r, c.g * m.g, c.b * m.b, c.a};
    });
}

void overlay(const BlitContext& blit) {
    const PixelImage* ui = blit.Texture(id("_OverlayTex"));
    eachPixel(blit, [&](int x, int y) {
        const Color frame = blit.SourceAt(x, y);
        // The overlay color is not premultiplied: frame 0.8 under overlay 0.4 at alpha 0.25 gives
        // 0.6 + 0.1 = 0.7. A missing overlay counts as transparent and shows the bare frame.
        const Color over = sampleAt(ui, blit, x, y, Color::clear());
        return Color{frame.r * (1 - over.a) + over.r * over.a, frame.g * (1 - over.a) + over.g * over.a,
                     frame.b * (1 - over.a) + over.b * over.a, frame.a};
    });
}

void copyDepth(const BlitContext& blit) {
    eachPixel(blit, [&](int x, int y) { return Color{0, 0, 0, blit.SourceAt(x, y).r}; });
}

engine::Vector3 normalOf(const Color& c) { return {c.r, c.g, c.b}; }

// Compares the two diagonals of a square around the pixel; either a depth or a normal difference
// is enough for an edge.
bool edgeAt(const BlitContext& blit, const PixelImage& normals, int x, int y) {
    const float scale = blit.Float(id("_Scale"), 1);
    // The halves round in opposite directions so that whole scales keep their full span: scale 1
    // gives 0 and 1, scale 3 gives 1 and 2.
    const int down = static_cast<int>(std::floor(scale * 0.5f));
    const int up = static_cast<int>(std::ceil(scale * 0.5f));
    const Color bottomLeft = normals.Clamped(x - down, y - down);
    const Color topRight = normals.Clamped(x + up, y + up);
    const Color bottomRight = normals.Clamped(x + up, y - down);
    const Color topLeft = normals.Clamped(x - down, y + up);
    const float d0 = topRight.a - bottomLeft.a;
    const float d1 = topLeft.a - bottomRight.a;
    const float depthStep = std::sqrt(d0 * d0 + d1 * d1) * 100;
    // The limit grows with the bottom-left depth. At depth 0.5 and threshold 0.8 it is 0.4, so a
    // depth difference of 0.005 on one diagonal, scaled to 0.5, counts as an edge, while 0.003
    // does not.
    const bool depthEdge = depthStep > blit.Float(id("_DepthThreshold"), 0.8f) * bottomLeft.a;
    const engine::Vector3 n0 = normalOf(topRight) - normalOf(bottomLeft);
    const engine::Vector3 n1 = normalOf(topLeft) - normalOf(bottomRight);
    const float normalStep = std::sqrt(engine::Vector3::Dot(n0, n0) + engine::Vector3::Dot(n1, n1));
    return depthEdge || normalStep > blit.Float(id("_NormalThreshold"), 0.4f);
}

void outline(const BlitContext& blit) {
    const PixelImage* normals = blit.Texture(id("_CameraNormalsTexture"));
    const Color edge = blit.ColorValue(id("_Color"), Color::black());
    eachPixel(blit, [&](int x, int y) {
        const Color frame = blit.SourceAt(x, y);
        // Without a normals texture the frame passes through unchanged.
        if (normals == nullptr || !edgeAt(blit, *normals, x, y)) return frame;
        // The edge color's alpha sets the line's strength: 1 replaces the frame, 0.5 mixes both
        // equally.
        return Color::LerpUnclamped(frame, edge, edge.a);
    });
}

}  // namespace

// The numbers are the pass indices that callers blit with, so they must stay matched to the
// functions.
void RegisterBlur() {
    const char* blur = "ZB/Mobile RapidBlur";
    engine::BlitExecutor::RegisterPass(blur, 0, downSample);
    engine::BlitExecutor::RegisterPass(blur, 1, [](const BlitContext& blit) { blurAlong(blit, 1, 0); });
    engine::BlitExecutor::RegisterPass(blur, 2, [](const BlitContext& blit) { blurAlong(blit, 0, 1); });
    engine::BlitExecutor::RegisterPass(blur, 3, maskMix);
    engine::BlitExecutor::RegisterPass(blur, 4, darken);
}

void RegisterOverlay(std::string_view shaderName) { engine::BlitExecutor::RegisterPass(shaderName, 0, overlay); }

void RegisterEdgeDetection() {
    engine::BlitExecutor::RegisterPass("Hidden/CopyDepth", 0, copyDepth);
    engine::BlitExecutor::RegisterPass("Hidden/Outline Post Process", 0, outline);
    engine::BlitExecutor::RegisterDrawPass("ToonDepthNormalRender", [](const engine::FlatRectPaint& paint) {
        // Components are returned unscaled, negative ones included; normalOf reads them the same
        // way, so both must change together.
        return Color{paint.normal.x, paint.normal.y, paint.normal.z, paint.depth};
    });
}

void RegisterAll(std::string_view overlayShaderName) {
    RegisterBlur();
    RegisterOverlay(overlayShaderName);
    RegisterEdgeDetection();
}

}  // namespace shaderstandins
