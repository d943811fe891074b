#pragma once
#include <cstdint>
#include <ctime>
#include <string>

// The local wall-clock values of the log: the time of day of each line and the number that names
// the daily log file.
class VQRLogClock {
public:
    // Now as "HH:mm:ss.ffff" on the local clock (four digits: tenths of milliseconds, truncated).
    static std::string TimeOfDay();

    // Local midnight of the day of `now` minus the Unix epoch, both read on the local clock, in
    // seconds. In a zone without daylight saving it is the Unix time of that midnight.
    static std::int64_t DaySeconds(std::time_t now);
    static std::int64_t TodaySeconds();
};
