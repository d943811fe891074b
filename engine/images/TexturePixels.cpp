/*
 * Reads, writes, copies and converts the bytes of a texture, translating between coordinates
 * counted from the bottom and rows stored from the top. That flip happens in offsetOf alone, and
 * the per-pixel helpers go through it. Public functions check IsReadable and the bounds once,
 * after which put writes unchecked. Loading and encoding are passed on to ImageDecoder and
 * ImageEncoder, which use the same top-first row order and so need no flip.
 */
#include "engine/images/TexturePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/bundle/RenderAssets.h"
#include "engine/images/ImageDecoder.h"
#include "engine/images/ImageEncoder.h"
#include "engine/pipeline/RenderPipeline.h"

namespace engine::TexturePixels {
namespace {

// The byte offset of pixel (x, y) counted from the bottom-left; the rows are stored top first.
std::size_t offsetOf(const Texture2D& texture, int x, int y) {
    // In a 4 x 3 RGBA texture, pixel (1, 0) lies in stored row 2, at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t row = static_cast<std::size_t>(texture.height() - 1 - y);
    return (row * texture.width() + x) * texture.channels();
}

Color lerp(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

void put(Texture2D& texture, int x, int y, Color32 color) {
    // Nothing is checked here: the caller must have made sure that the texture is readable and
    // that x and y lie inside it.
    std::uint8_t* pixel = texture.mutableBytes().data() + offsetOf(texture, x, y);
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    if (texture.channels() == 4) pixel[3] = color.a;
}

ImageView viewOf(const Texture2D& texture) {
    // The default view has no width, so the encoder refuses it and the caller gets no bytes.
    // Otherwise the view borrows the texture's bytes and must not outlive them.
    if (!IsReadable(texture)) return {};
    return {texture.width(), texture.height(), texture.channels(), texture.bytes()};
}

// A rectangle's corner or side in whole pixels, as truncation gives them; NaN is no pixels, and
// anything far past every texture stays far past it instead of wrapping.
std::int64_t pixelsOf(float value) {
    // Converting a float that does not fit the integer type is undefined, so the value is clamped
    // to a range that fits 64 bits easily. NaN is handled apart because clamp would let it
    // through.
    constexpr float kReach = 1e12f;
    return std::isnan(value) ? 0 : static_cast<std::int64_t>(std::clamp(value, -kReach, kReach));
}

// The pixels copied along one axis: the first of the source and of the texture, and how many.
struct Run {
    int source = 0, dest = 0, count = 0;
};

// The positions i >= 0 with i < count, start + i inside [0, sourceSize) and dest + i inside
// [0, destSize); in 64 bits, so no offset or size a script gives overflows.
Run overlap(std::int64_t start, std::int64_t count, int sourceSize, std::int64_t dest, int destSize) {
    // With start -2, count 5, sourceSize 4, dest 1 and destSize 10, first is 2 and last is 5, so
    // three pixels go from source 0 to dest 3. A negative count ends in an empty run.
    const std::int64_t first = std::max({std::int64_t{0}, -start, -dest});
    const std::int64_t last = std::min({count, sourceSize - start, destSize - dest});
    if (last <= first) return {};
    return {static_cast<int>(start + first), static_cast<int>(dest + first), static_cast<int>(last - first)};
}

}  // namespace

std::shared_ptr<Texture2D> Blank(std::string name, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    return std::make_shared<Texture2D>(std::move(name), width, height,
                                       std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0));
}

bool IsReadable(const Texture2D& texture) {
    return texture.width() > 0 && texture.height() > 0 &&
           texture.bytes().size() == static_cast<std::size_t>(texture.width()) * texture.height() * texture.channels();
}

Color32 GetPixel32(const Texture2D& texture, int x, int y) {
    if (!IsReadable(texture)) return {0, 0, 0, 0};
    // Clamping instead of refusing is what lets GetPixelBilinear ask for neighbours beyond the
    // edge.
    x = std::clamp(x, 0, texture.width() - 1);
    y = std::clamp(y, 0, texture.height() - 1);
    const std::uint8_t* pixel = texture.bytes().data() + offsetOf(texture, x, y);
    return {pixel[0], pixel[1], pixel[2], texture.channels() == 4 ? pixel[3] : std::uint8_t{255}};
}

void SetPixel32(Texture2D& texture, int x, int y, Color32 color) {
    if (!IsReadable(texture) || x < 0 || y < 0 || x >= texture.width() || y >= texture.height()) return;
    put(texture, x, y, color);
}

Color GetPixelBilinear(const Texture2D& texture, float u, float v) {
    // Pixel centres lie at half positions, hence the shift by 0.5. With width 4, u = 0.5 gives x =
    // 1.5, an even blend of pixels 1 and 2.
    const float x = u * static_cast<float>(texture.width()) - 0.5f;
    const float y = v * static_cast<float>(texture.height()) - 0.5f;
    // floor, unlike truncation, keeps the blend weight from going negative left of the first
    // centre: u = 0 gives x = -0.5, left = -1 and weight 0.5, and both neighbours clamp to pixel
    // 0.
    const float left = std::floor(x);
    const float bottom = std::floor(y);
    const int x0 = static_cast<int>(left);
    const int y0 = static_cast<int>(bottom);
    const Color low = lerp(GetPixel32(texture, x0, y0), GetPixel32(texture, x0 + 1, y0), x - left);
    const Color high = lerp(GetPixel32(texture, x0, y0 + 1), GetPixel32(texture, x0 + 1, y0 + 1), x - left);
    return lerp(low, high, y - bottom);
}

void Fill(Texture2D& texture, Color32 color) {
    if (!IsReadable(texture)) return;
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) put(texture, x, y, color);
    }
}

std::vector<Color32> GetPixels32(const Texture2D& texture) {
    std::vector<Color32> pixels;
    if (!IsReadable(texture)) return pixels;
    pixels.reserve(static_cast<std::size_t>(texture.width()) * texture.height());
    for (int y = 0; y < texture.height(); ++y) {
        // Pixel (x, y) ends up at index y * width + x.
        for (int x = 0; x < texture.width(); ++x) pixels.push_back(GetPixel32(texture, x, y));
    }
    return pixels;
}

int ReadPixels(Texture2D& texture, const Rect& source, int destX, int destY) {
    RenderTexture* from = RenderTexture::active();
    return ReadPixels(texture, from ? *from : RenderPipeline::BackBuffer(), source, destX, destY);
}

int ReadPixels(Texture2D& texture, RenderTexture& from, const Rect& source, int destX, int destY) {
    if (!IsReadable(texture)) return 0;
    const PixelImage& pixels = from.colorPixels();
    // Each axis is clipped on its own, so the loops below need no bounds tests. If either run is
    // empty, nothing is copied and the result is 0.
    const Run xs = overlap(pixelsOf(source.x), pixelsOf(source.width), pixels.width(), destX, texture.width());
    const Run ys = overlap(pixelsOf(source.y), pixelsOf(source.height), pixels.height(), destY, texture.height());
    for (int j = 0; j < ys.count; ++j) {
        for (int i = 0; i < xs.count; ++i) put(texture, xs.dest + i, ys.dest + j, pixels.At(xs.source + i, ys.source + j));
    }
    return xs.count * ys.count;
}

void Apply(Texture2D& texture) { texture.applyCount += 1; }

bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes, std::string* whyNot) {
    // Decoding to the texture's own channel count keeps its format valid for the new bytes.
    // IsReadable is not asked, since the old pixels are replaced whole.
    auto image = ImageDecoder::Decode(bytes, texture.channels(), whyNot);
    if (!image) return false;
    texture.Replace(image->width, image->height, std::move(image->pixels));
    return true;
}

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture) { return ImageEncoder::EncodePng(viewOf(texture)); }

std::vector<std::uint8_t> EncodeToJPG(const Texture2D& texture, int quality) {
    return ImageEncoder::EncodeJpeg(viewOf(texture), quality);
}

}  // namespace engine::TexturePixels
