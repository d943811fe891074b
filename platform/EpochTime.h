#pragma once
#include <cstdint>

// The current time as the device helpers count it: from 1970-01-01 00:00:00 UTC.
namespace epochtime {

std::int64_t NowMicroseconds();
// Whole seconds, a half second rounding to the even neighbour.
std::int64_t SecondsRoundedHalfEven(std::int64_t microseconds);
// Whole milliseconds, truncated toward zero.
std::int64_t Milliseconds(std::int64_t microseconds);

}  // namespace epochtime
