#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers with the usual game-engine semantics (float32, angles in degrees where named so).
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive normal float; the floor of Approximately's tolerance.
    static constexpr float Epsilon = 1.17549435E-38f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float f) { return f < 0 ? -f : f; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // 1 for f >= 0 (including +0 and -0), otherwise -1.
    static constexpr float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // |a - b| < max(1e-6 * max(|a|, |b|), Epsilon * 8).
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }

    // Rounds to the nearest integer; an exact .5 goes to the even neighbour (2.5 -> 2, 3.5 -> 4),
    // as the usual engine's Round does.
    static float Round(float f);
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }

    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // t bounced between 0 and length.
    static float PingPong(float t, float length);
    // Shortest signed difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Hermite interpolation between from and to, t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);

    // Critically damped spring towards target; velocity is state kept by the caller.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // As above with the current world's Time::deltaTime().
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = Infinity);

    // Smooth gradient noise over the plane, in [0, 1]; the same point always gives the same
    // value, and whole-number points give 0.5 (PerlinNoise.cpp).
    static float PerlinNoise(float x, float y);
};

}  // namespace engine
