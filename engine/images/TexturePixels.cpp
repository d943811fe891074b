#include "engine/images/TexturePixels.h"

#include <algorithm>

#include "engine/bundle/RenderAssets.h"
#include "engine/images/ImageDecoder.h"
#include "engine/images/ImageEncoder.h"
#include "engine/pipeline/RenderPipeline.h"

namespace engine::TexturePixels {
namespace {

// The byte offset of pixel (x, y) counted from the bottom-left; the rows are stored top first.
std::size_t offsetOf(const Texture2D& texture, int x, int y) {
    const std::size_t row = static_cast<std::size_t>(texture.height() - 1 - y);
    return (row * texture.width() + x) * texture.channels();
}

bool holdsPixels(const Texture2D& texture) {
    return texture.width() > 0 && texture.height() > 0 &&
           texture.bytes().size() == static_cast<std::size_t>(texture.width()) * texture.height() * texture.channels();
}

void put(Texture2D& texture, int x, int y, Color32 color) {
    std::uint8_t* pixel = texture.mutableBytes().data() + offsetOf(texture, x, y);
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    if (texture.channels() == 4) pixel[3] = color.a;
}

ImageView viewOf(const Texture2D& texture) {
    if (!holdsPixels(texture)) return {};
    return {texture.width(), texture.height(), texture.channels(), texture.bytes()};
}

// [first, last) of the positions i >= 0 with i < count, start + i inside [0, sourceSize) and
// dest + i inside [0, destSize).
std::pair<int, int> span1d(int start, int count, int sourceSize, int dest, int destSize) {
    const int first = std::max({0, -start, -dest});
    const int last = std::min({count, sourceSize - start, destSize - dest});
    return {first, std::max(first, last)};
}

}  // namespace

Color32 GetPixel32(const Texture2D& texture, int x, int y) {
    if (!holdsPixels(texture)) return {0, 0, 0, 0};
    x = std::clamp(x, 0, texture.width() - 1);
    y = std::clamp(y, 0, texture.height() - 1);
    const std::uint8_t* pixel = texture.bytes().data() + offsetOf(texture, x, y);
    return {pixel[0], pixel[1], pixel[2], texture.channels() == 4 ? pixel[3] : std::uint8_t{255}};
}

void SetPixel32(Texture2D& texture, int x, int y, Color32 color) {
    if (!holdsPixels(texture) || x < 0 || y < 0 || x >= texture.width() || y >= texture.height()) return;
    put(texture, x, y, color);
}

std::vector<Color32> GetPixels32(const Texture2D& texture) {
    std::vector<Color32> pixels;
    if (!holdsPixels(texture)) return pixels;
    pixels.reserve(static_cast<std::size_t>(texture.width()) * texture.height());
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) pixels.push_back(GetPixel32(texture, x, y));
    }
    return pixels;
}

int ReadPixels(Texture2D& texture, const Rect& source, int destX, int destY) {
    RenderTexture* from = RenderTexture::active();
    return ReadPixels(texture, from ? *from : RenderPipeline::BackBuffer(), source, destX, destY);
}

int ReadPixels(Texture2D& texture, RenderTexture& from, const Rect& source, int destX, int destY) {
    if (!holdsPixels(texture)) return 0;
    const PixelImage& pixels = from.colorPixels();
    const int x0 = static_cast<int>(source.x);
    const int y0 = static_cast<int>(source.y);
    const auto [firstX, lastX] = span1d(x0, static_cast<int>(source.width), pixels.width(), destX, texture.width());
    const auto [firstY, lastY] = span1d(y0, static_cast<int>(source.height), pixels.height(), destY, texture.height());
    for (int j = firstY; j < lastY; ++j) {
        for (int i = firstX; i < lastX; ++i) put(texture, destX + i, destY + j, pixels.At(x0 + i, y0 + j));
    }
    return (lastX - firstX) * (lastY - firstY);
}

void Apply(Texture2D& texture) { texture.applyCount += 1; }

bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes, std::string* whyNot) {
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
