/*
 * Checks how a number of seconds is written in the notices and how the finished text is put into a
 * format string. Banned writes a clock and Deletion writes units from the same seconds, while
 * Format replaces the time's placeholder and leaves what it does not know as it was. Both tables
 * turn each row into a test of its own, named by the row.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/dialogs/CountdownText.h"

namespace {

// The name becomes part of the test's name, so it must be unique in its table and made of letters,
// digits or underscores.
struct TimeText {
    const char* name;
    int seconds;
    const char* banned;
    const char* deletion;
    // Without this GoogleTest would print a failing row as raw bytes.
    friend void PrintTo(const TimeText& t, std::ostream* os) { *os << t.name; }
};

class CountdownTimeText : public ::testing::TestWithParam<TimeText> {};

TEST_P(CountdownTimeText, ReadsAsTheNoticesShowIt) {
    const TimeText& t = GetParam();
    EXPECT_EQ(countdowntext::Banned(t.seconds), t.banned);
    EXPECT_EQ(countdowntext::Deletion(t.seconds), t.deletion);
}

// Spaces are part of the expected text: minutes in front begin with a space, as in " 1m 00s",
// while seconds or hours in front do not. After a day, hour 01 follows two spaces and hour 12
// follows one. For the carry, 90061 is 86400 + 3600 + 60 + 1, one of each unit.
INSTANTIATE_TEST_SUITE_P(
    Seconds, CountdownTimeText,
    ::testing::Values(TimeText{"UnderAMinute", 45, "00:00:45", "45s"},
                      TimeText{"JustUnderAMinute", 59, "00:00:59", "59s"},
                      TimeText{"ExactlyAMinute", 60, "00:01:00", " 1m 00s"},
                      TimeText{"MinutesAndSeconds", 125, "00:02:05", " 2m 05s"},
                      TimeText{"TwoDigitMinutes", 754, "00:12:34", " 12m 34s"},
                      TimeText{"AnHour", 3600, "01:00:00", "1h 00m 00s"},
                      TimeText{"HoursMinutesSeconds", 3725, "01:02:05", "1h 02m 05s"},
                      TimeText{"TwoDigitHours", 43199, "11:59:59", "11h 59m 59s"},
                      TimeText{"ADayAndOneOfEach", 90061, "1d:01:01:01", "1d  01h 01m 01s"},
                      TimeText{"ADayAndAHalf", 129600, "1d:12:00:00", "1d 12h 00m 00s"},
                      TimeText{"Zero", 0, "00:00:00", "0s"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Formatting {
    const char* name;
    const char* format;
    const char* text;
    friend void PrintTo(const Formatting& f, std::ostream* os) { *os << f.name; }
};

class CountdownFormat : public ::testing::TestWithParam<Formatting> {};

TEST_P(CountdownFormat, PutsTheTimeInAndKeepsTheRestAsWritten) {
    EXPECT_EQ(countdowntext::Format(GetParam().format, "01:02:03"), GetParam().text);
}

// A plain {1} becomes the time and {0} becomes nothing. Doubled braces turn into single ones, so
// "{{1}} is {1}" gives "{1} is 01:02:03". Other indexes, specifiers and unmatched braces stay as
// written.
INSTANTIATE_TEST_SUITE_P(
    ServerFormats, CountdownFormat,
    ::testing::Values(Formatting{"TimeOnly", "{1}", "01:02:03"},
                      Formatting{"TimeInASentence", "Banned until {1} from now{0}.", "Banned until 01:02:03 from now."},
                      Formatting{"TimeTwice", "{1} / {1}", "01:02:03 / 01:02:03"},
                      Formatting{"EscapedBraces", "{{1}} is {1}", "{1} is 01:02:03"},
                      Formatting{"UnknownIndex", "left: {2} {1}", "left: {2} 01:02:03"},
                      Formatting{"Unclosed", "left: {1", "left: {1"},
                      Formatting{"UnopenedAndLoneBraces", "} {x} { {1}", "} {x} { 01:02:03"},
                      Formatting{"WithAFormatSpecifier", "{1:HH}", "{1:HH}"},
                      Formatting{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
