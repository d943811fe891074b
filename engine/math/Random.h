#pragma once
#include <cstdint>

namespace engine {

// The engine's one random source: deterministic from its seed (a fixed one until InitState), so
// tests that seed it see the same draws on every run. Main thread only.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // In [0, 1].
    static float value();
    // In [min, max], either order.
    static float Range(float min, float max);
    // In [min, max); min when the range is empty.
    static int Range(int min, int max);
};

}  // namespace engine
