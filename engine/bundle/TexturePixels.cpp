/*
 * Reads and writes the pixels of a texture stored as four bytes each, in red, green, blue, alpha
 * order, row after row. Single-pixel access goes through offsetOf, which rejects unreadable data
 * and clamps coordinates to the edge; bilinear sampling is built on top of GetPixel.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/bundle/Asset.h"

namespace engine {
namespace {

Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::Blank(std::string name, int width, int height) {
    // Sizes below one become one, so the result is readable. Working in size_t keeps the byte
    // count from overflowing int.
    const size_t w = static_cast<size_t>(std::max(width, 1));
    const size_t h = static_cast<size_t>(std::max(height, 1));
    return std::make_shared<Texture2D>(std::move(name), static_cast<int>(w), static_cast<int>(h),
                                       std::vector<std::uint8_t>(w * h * 4, 0));
}

bool Texture2D::isReadable() const {
    // The length must match exactly, so a 2 by 2 texture needs 16 bytes. Positive sizes also give
    // the clamps in offsetOf a valid range.
    return width_ > 0 && height_ > 0 &&
           bytes_.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
}

size_t Texture2D::offsetOf(int x, int y) const {
    if (!isReadable()) throw std::logic_error("texture '" + name() + "' is not readable");
    const auto column = static_cast<size_t>(std::clamp(x, 0, width_ - 1));
    const auto row = static_cast<size_t>(std::clamp(y, 0, height_ - 1));
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    return (row * static_cast<size_t>(width_) + column) * 4;
}

Color Texture2D::GetPixel(int x, int y) const {
    const size_t at = offsetOf(x, y);
    return {bytes_[at] / 255.0f, bytes_[at + 1] / 255.0f, bytes_[at + 2] / 255.0f, bytes_[at + 3] / 255.0f};
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // The half-pixel shift puts pixel centres on whole numbers: with width 4, u = 0.5 gives 1.5,
    // halfway between columns 1 and 2.
    const float x = u * static_cast<float>(width_) - 0.5f;
    const float y = v * static_cast<float>(height_) - 0.5f;
    // Floor, not truncation, keeps the blend weight from 0 up to 1 below zero too: x = -0.5 gives
    // column -1 and weight 0.5, and clamping then reads column 0 twice.
    const float left = std::floor(x);
    const float bottom = std::floor(y);
    const int x0 = static_cast<int>(left);
    const int y0 = static_cast<int>(bottom);
    const Color low = lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), x - left);
    const Color high = lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), x - left);
    return lerp(low, high, y - bottom);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    const size_t at = offsetOf(x, y);
    const Color32 c = color;
    bytes_[at] = c.r;
    bytes_[at + 1] = c.g;
    bytes_[at + 2] = c.b;
    bytes_[at + 3] = c.a;
}

void Texture2D::Fill(const Color& color) {
    if (!isReadable()) throw std::logic_error("texture '" + name() + "' is not readable");
    const Color32 c = color;
    const std::uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    for (size_t at = 0; at < bytes_.size(); at += 4) std::copy(rgba, rgba + 4, bytes_.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace engine
