/*
 * Reads the local clock for the log, as a time text and as a day number floored in local seconds.
 */
#include "core/VQRLogClock.h"

#include <fmt/format.h>

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

std::int64_t utcOffsetAt(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local.tm_gmtoff;
}

std::int64_t floorToDay(std::int64_t seconds) {
    std::int64_t days = seconds / kSecondsPerDay;
    // Division rounds toward zero, so -1 would land on day 0 instead of day -1.
    if (seconds % kSecondsPerDay < 0) --days;
    return days * kSecondsPerDay;
}

}  // namespace

std::string VQRLogClock::TimeOfDay() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return fmt::format("{:02}:{:02}:{:02}.{:04}", local.tm_hour, local.tm_min, local.tm_sec,
                       now.tv_nsec / 100'000);
}

std::int64_t VQRLogClock::DaySeconds(std::time_t now) {
    const std::int64_t localNow = static_cast<std::int64_t>(now) + utcOffsetAt(now);
    // At a constant UTC+8, now = 100000 gives local 128800, floored to 86400, minus 28800 = 57600.
    return floorToDay(localNow) - utcOffsetAt(0);
}

std::int64_t VQRLogClock::TodaySeconds() { return DaySeconds(std::time(nullptr)); }
