/*
 * Reads the system clock in microseconds and converts such counts to seconds or milliseconds.
 */
#include "platform/EpochTime.h"

#include <chrono>

namespace epochtime {

std::int64_t NowMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SecondsRoundedHalfEven(std::int64_t microseconds) {
    constexpr std::int64_t kSecond = 1'000'000;
    std::int64_t seconds = microseconds / kSecond;
    std::int64_t rest = microseconds % kSecond;
    // Division truncates toward zero, so negative remainders are shifted up: -2,500,000 gives -2
    // and -500,000, then -3 and 500,000, which rounds to -2.
    if (rest < 0) {
        seconds -= 1;
        rest += kSecond;
    }
    if (rest > kSecond / 2 || (rest == kSecond / 2 && seconds % 2 != 0)) seconds += 1;
    return seconds;
}

std::int64_t Milliseconds(std::int64_t microseconds) { return microseconds / 1000; }

}  // namespace epochtime
