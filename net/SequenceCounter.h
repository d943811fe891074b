#pragma once
#include <algorithm>
#include <cstdint>

// The counter behind NextSequence: wraps as a u32 and never hands out 0.
class SequenceCounter {
public:
    explicit SequenceCounter(std::uint32_t start = 0) : _value(start) {}

    std::uint32_t Next() {
        ++_value;
        return std::max<std::uint32_t>(1, _value);
    }

private:
    std::uint32_t _value;
};
