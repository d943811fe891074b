#include "engine/math/Random.h"

#include <random>

namespace engine {
namespace {

constexpr std::uint32_t kDefaultSeed = 5489u;

std::mt19937& generator() {
    static std::mt19937 engine(kDefaultSeed);
    return engine;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { generator().seed(seed); }

// 24 bits, the precision of a float, so both ends can come up.
float Random::value() { return static_cast<float>(generator()() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(generator()() % span));
}

}  // namespace engine
