/*
 * Checks how old log files are found and deleted: a number is read from the file name as a time in
 * seconds, and the clean-up compares it with a given "today". Names without a usable number count
 * as time 0 and so are old enough to go. The clean-up tests work on real files in temporary
 * folders.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>

#include "core/VQRLog.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct TimestampCase {
    std::string path;
    std::int64_t expected;
    friend void PrintTo(const TimestampCase& c, std::ostream* os) { *os << c.path; }
};

class LogFileTimestamp : public ::testing::TestWithParam<TimestampCase> {};

TEST_P(LogFileTimestamp, ParsesTheMiddleOfExactlyThreeParts) {
    EXPECT_EQ(VQRLog::GetLogFileTimestamp(GetParam().path), GetParam().expected) << GetParam().path;
}

// The file name is split at "_" and ".", so "game_86400.log" gives three parts and the middle one
// is the time. "old_game_5.log" and "game_5.log.bak" give four parts and yield 0. Separators in
// the folder names do not count, and a number too large for 64 bits also yields 0.
INSTANTIATE_TEST_SUITE_P(
    Names, LogFileTimestamp,
    ::testing::Values(TimestampCase{"/data/Logs/game_1700000000.log", 1700000000},
                      TimestampCase{"/a.b_c/Logs/game_86400.log", 86400},
                      TimestampCase{"game_4102444800.log", 4102444800},
                      TimestampCase{"game_download.log", 0}, TimestampCase{"game_12a.log", 0},
                      TimestampCase{"game_.log", 0}, TimestampCase{"game_5.log.bak", 0},
                      TimestampCase{"old_game_5.log", 0}, TimestampCase{"notes.txt", 0},
                      TimestampCase{"game_99999999999999999999.log", 0}));

constexpr std::int64_t kDay = 86'400;
// 2100-01-01: day numbers this large do not fit in 32 bits.
constexpr std::int64_t kToday = 4'102'444'800;

struct CleanupCase {
    std::string name;
    std::uintmax_t size;
    bool kept;
};

std::string dayFile(std::int64_t seconds) { return "game_" + std::to_string(seconds) + ".log"; }

TEST(ClearOldLogs, KeepsTodayAndYesterdayAndDeletesTheRest) {
    // The limit is two full days, 2 * 86400 = 172800 seconds: an age of 172799 is kept and 172800
    // is deleted. A future day is kept. Size is a second test, where MAX_FILE_LENGTH itself still
    // passes and one byte more does not. The most negative 64-bit number would overflow a plain
    // subtraction from today, yet its file has to be deleted.
    const std::vector<CleanupCase> cases = {
        {dayFile(kToday), 10, true},
        {dayFile(kToday - kDay), 10, true},
        {dayFile(kToday - 172'799), 10, true},
        {dayFile(kToday - 172'800), 10, false},
        {dayFile(kToday - 30 * kDay), 10, false},
        {dayFile(kToday + kDay), 10, true},
        {dayFile(kToday), static_cast<std::uintmax_t>(VQRLog::MAX_FILE_LENGTH), true},
        {"big_" + std::to_string(kToday) + ".log", static_cast<std::uintmax_t>(VQRLog::MAX_FILE_LENGTH) + 1, false},
        {"game_download.log", 10, false},
        {"notes.txt", 10, false},
        {"game_x_" + std::to_string(kToday) + ".log", 10, false},
        {"game_-9223372036854775808.log", 10, false},
    };
    testsupport::TempDir dir;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each case in a folder of its own, so two cases may share a file name.
        const fs::path folder = dir.path() / std::to_string(i);
        fs::create_directories(folder / "subfolder");
        std::ofstream(folder / cases[i].name).close();
        // Sets the length without writing the content, which keeps the cases at the size limit
        // quick.
        fs::resize_file(folder / cases[i].name, cases[i].size);
        VQRLog::ClearOldLogs(folder.string() + "/", kToday);
        EXPECT_EQ(fs::exists(folder / cases[i].name), cases[i].kept) << cases[i].name << " size " << cases[i].size;
        EXPECT_TRUE(fs::exists(folder / "subfolder")) << "only files are cleaned up";
    }
}

TEST(ClearOldLogs, MissingFolderIsNoError) {
    testsupport::TempDir dir;
    EXPECT_NO_THROW(VQRLog::ClearOldLogs((dir.path() / "absent").string(), kToday));
}

}  // namespace
