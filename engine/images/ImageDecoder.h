#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    // Rows top to bottom, `channels` bytes a pixel (3: RGB, 4: RGBA).
    std::vector<std::uint8_t> pixels;
};

// Decodes PNG or JPEG bytes, which come from outside and are not trusted: a malformed image or
// one larger than the caps gives nothing and, when asked, the reason.
class ImageDecoder {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr std::size_t kMaxInputBytes = 64u << 20;

    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes, int channels,
                                              std::string* whyNot = nullptr);
};

}  // namespace engine
