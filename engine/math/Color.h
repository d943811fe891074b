/*
 * Defines a float colour and a byte colour that convert into each other implicitly. Color
 * arithmetic works on all four channels, alpha included, and does not clamp, so values may leave
 * [0, 1] between steps. The range is enforced on the way to Color32, where ToByte clamps and
 * rounds. Color32 blends its bytes directly through LerpByte, which clamps but truncates.
 */
#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// Declared ahead because Color names it as a conversion target; that conversion is defined below,
// once Color32 is complete.
struct Color32;

// Linear RGBA colour, float32 components nominally in [0, 1]. An aggregate whose alpha defaults to
// 1: Color{1, 0, 0} is opaque red; Color{} is opaque black (use clear() for transparent).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    // Not pure yellow: as bytes this is 255, 235, 4.
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }

    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: throw std::out_of_range("Invalid Color index");
        }
    }
    // Reuses the switch above, including its throw for an index outside 0 to 3. The cast is
    // harmless to a const colour since the element is only read and returned by value.
    constexpr float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

    // Alpha is left out.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    constexpr Color& operator+=(Color c) { r += c.r; g += c.g; b += c.b; a += c.a; return *this; }
    constexpr Color& operator-=(Color c) { r -= c.r; g -= c.g; b -= c.b; a -= c.a; return *this; }
    constexpr Color& operator*=(Color c) { r *= c.r; g *= c.g; b *= c.b; a *= c.a; return *this; }
    // Alpha scales too: white times 0.5 is half transparent as well as grey.
    constexpr Color& operator*=(float f) { r *= f; g *= f; b *= f; a *= f; return *this; }

    // Each channel rounded from [0, 1] (clamped; NaN -> 0) to 0..255.
    constexpr operator Color32() const;
    constexpr operator Vector4() const { return {r, g, b, a}; }

    // With t outside [0, 1] the result runs past the ends: from 0 to 1 at t = 1.5 gives 1.5. Lerp
    // clamps t first.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color x, float f) { return {x.r * f, x.g * f, x.b * f, x.a * f}; }
constexpr Color operator*(float f, Color x) { return x * f; }
// Dividing by zero gives infinities or NaN, which later become 255, or 0 for NaN and negative
// infinity, in a Color32.
constexpr Color operator/(Color x, float f) { return {x.r / f, x.g / f, x.b / f, x.a / f}; }
// Approximate, as Vector4 ==.
constexpr bool operator==(Color x, Color y) { return Vector4{x.r, x.g, x.b, x.a} == Vector4{y.r, y.g, y.b, y.a}; }

// 8-bit-per-channel RGBA colour; converts to a Color implicitly (channel / 255).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    // Dividing by 255 and rounding back returns the same byte, so a trip through Color loses
    // nothing.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static constexpr Color32 LerpUnclamped(Color32 x, Color32 y, float t);
    static constexpr Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Exact on all four bytes, unlike the comparison of two Colors.
    friend constexpr bool operator==(Color32, Color32) = default;
};

namespace detail {
// Round half to even, constexpr; v is already in [0, 255].
constexpr std::uint8_t RoundToByte(float v) {
    // The cast drops the fraction, which is rounding down because v is not negative.
    int i = static_cast<int>(v);
    float frac = v - static_cast<float>(i);
    // A tie moves up only from an odd number: 127.5 becomes 128, while 2.5 stays 2.
    if (frac > 0.5f || (frac == 0.5f && (i & 1))) ++i;
    return static_cast<std::uint8_t>(i > 255 ? 255 : i);
}
constexpr std::uint8_t ToByte(float channel) {
    // Comparisons with NaN are false, so the outer test sends it to 0.
    float c = channel > 0.0f ? (channel < 1.0f ? channel : 1.0f) : 0.0f;  // clamp, NaN -> 0
    return RoundToByte(c * 255.0f);
}
constexpr std::uint8_t LerpByte(std::uint8_t x, std::uint8_t y, float t) {
    float v = static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t;
    // Clamping comes before the cast because converting an out-of-range float to a byte is
    // undefined. From 100 to 200 at t = 2 gives 300, stored as 255. The fraction is cut, not
    // rounded: halfway from 0 to 255 is 127.5 and gives 127.
    return static_cast<std::uint8_t>(v > 0.0f ? (v < 255.0f ? v : 255.0f) : 0.0f);
}
}  // namespace detail

constexpr Color::operator Color32() const {
    return {detail::ToByte(r), detail::ToByte(g), detail::ToByte(b), detail::ToByte(a)};
}

constexpr Color32 Color32::LerpUnclamped(Color32 x, Color32 y, float t) {
    return {detail::LerpByte(x.r, y.r, t), detail::LerpByte(x.g, y.g, t), detail::LerpByte(x.b, y.b, t),
            detail::LerpByte(x.a, y.a, t)};
}

std::ostream& operator<<(std::ostream& os, Color c);
std::ostream& operator<<(std::ostream& os, Color32 c);

}  // namespace engine
