#pragma once
#include <cstdint>
#include <vector>

namespace testsupport {

// Image files made in memory for decoding tests: `pixels` are rows top to bottom with
// `channels` bytes a pixel (3: RGB, 4: RGBA).
std::vector<std::uint8_t> EncodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels);
std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, int quality = 95);

}  // namespace testsupport
