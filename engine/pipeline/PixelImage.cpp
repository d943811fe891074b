/*
 * Stores, copies and samples float pixels on the CPU. The vector may be longer than the current
 * image, so whole-image loops count width times height instead of using its size.
 */
#include "engine/pipeline/PixelImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PixelImage::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    const size_t count = static_cast<size_t>(width_) * height_;
    // Existing pixels are not cleared, and a new width changes which row they fall in.
    if (pixels_.size() < count) pixels_.resize(count);
}

void PixelImage::Fill(const Color& color) {
    std::fill_n(pixels_.begin(), static_cast<size_t>(width_) * height_, color);
}

void PixelImage::CopyFrom(const PixelImage& other) {
    Resize(other.width_, other.height_);
    std::copy_n(other.pixels_.begin(), static_cast<size_t>(width_) * height_, pixels_.begin());
}

// Needs a non-empty image, since a zero size would put the upper bound at -1; Sample checks this
// first.
const Color& PixelImage::Clamped(int x, int y) const {
    return At(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
}

Color PixelImage::Sample(float u, float v, FilterMode filter) const {
    if (empty()) return Color::clear();
    // Texel centres lie at half steps. With width 4, u = 0.5 gives fx = 1.5: bilinear mixes texels
    // 1 and 2 equally, and point picks texel 2.
    const float fx = u * width_ - 0.5f;
    const float fy = v * height_ - 0.5f;
    if (filter == FilterMode::Point) {
        return Clamped(static_cast<int>(std::floor(fx + 0.5f)), static_cast<int>(std::floor(fy + 0.5f)));
    }
    // floor, unlike a plain cast, rounds -0.5 down to -1; clamping then makes both neighbours the
    // edge texel.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    const Color bottom = Color::LerpUnclamped(Clamped(x0, y0), Clamped(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(Clamped(x0, y0 + 1), Clamped(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

Color PixelImage::Sum() const {
    Color sum{0, 0, 0, 0};
    for (size_t i = 0; i < static_cast<size_t>(width_) * height_; ++i) sum += pixels_[i];
    return sum;
}

}  // namespace engine
