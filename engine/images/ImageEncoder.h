#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Pixels to encode: rows top to bottom, `channels` bytes a pixel (3: RGB, 4: RGBA).
struct ImageView {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::span<const std::uint8_t> pixels;
};

// Encodes pixels as PNG or JPEG files. An empty image, a pixel buffer of the wrong size or a
// codec failure gives no bytes and, when asked, the reason.
class ImageEncoder {
public:
    static constexpr int kDefaultJpegQuality = 75;

    static std::vector<std::uint8_t> EncodePng(const ImageView& image, std::string* whyNot = nullptr);
    // JPEG has no alpha: a fourth channel is dropped. The quality is clamped to 1..100.
    static std::vector<std::uint8_t> EncodeJpeg(const ImageView& image, int quality = kDefaultJpegQuality,
                                                std::string* whyNot = nullptr);
};

}  // namespace engine
