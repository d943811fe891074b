#pragma once
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };

// The pixels of a texture as RGBA floats, row by row from the bottom. Depth planes keep the
// depth in red. The storage grows only: shrinking and regrowing to an earlier size allocates
// nothing, which keeps pooled textures free of per-frame allocations.
class PixelImage {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    void Resize(int width, int height);
    void Fill(const Color& color);
    void CopyFrom(const PixelImage& other);

    Color& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Color& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Clamped to the edge, as a sampler in clamp mode reads.
    const Color& Clamped(int x, int y) const;
    // u and v from 0 to 1 across the image; bilinear reads weigh the four nearest texel centres.
    Color Sample(float u, float v, FilterMode filter) const;
    Color Sum() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace engine
