#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// A fixed shuffle of 0..255 drawn once from a small linear congruential sequence, doubled so a
// corner's hash never needs a wrap.
const std::array<std::uint8_t, 512>& permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 256> order{};
        for (int i = 0; i < 256; ++i) order[i] = static_cast<std::uint8_t>(i);
        std::uint32_t state = 0x2545F491u;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
            std::swap(order[i], order[j]);
        }
        std::array<std::uint8_t, 512> doubled{};
        for (int i = 0; i < 512; ++i) doubled[i] = order[i & 255];
        return doubled;
    }();
    return table;
}

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// One of eight unit-ish gradient directions, dotted with the offset from the corner.
float gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    const auto& p = permutation();
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = static_cast<int>(static_cast<std::int64_t>(fx) & 255);
    const int yi = static_cast<int>(static_cast<std::int64_t>(fy) & 255);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = fade(dx);
    const float v = fade(dy);
    const int a = p[xi] + yi;
    const int b = p[xi + 1] + yi;
    const float bottom = LerpUnclamped(gradient(p[a], dx, dy), gradient(p[b], dx - 1, dy), u);
    const float top = LerpUnclamped(gradient(p[a + 1], dx, dy - 1), gradient(p[b + 1], dx - 1, dy - 1), u);
    // The raw sum lies within about [-1, 1]; scaled into [0, 1] around 0.5.
    return Clamp01(0.5f + 0.5f * LerpUnclamped(bottom, top, v));
}

}  // namespace engine
