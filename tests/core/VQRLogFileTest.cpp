/*
 * Writes real log files and checks their names, content and behaviour on failure. LogToFile
 * appends to a file named after local midnight, and its first write also cleans the log folder;
 * LogDownloadFile keeps a separate file that starts empty at each run. CloseLogFilesForTests
 * stands for the end of a run. The fixtures point the data directory at a temporary folder, and
 * times are masked before texts are compared.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <regex>
#include <thread>

#include "core/VQRConf.h"
#include "core/VQRLog.h"
#include "tests/core/VQRLogTestSupport.h"
#include "tests/support/FileSizeLimit.h"

using vqrlogtest::maskTimes;
using vqrlogtest::readAll;
namespace fs = std::filesystem;

namespace {

// Computes the expected number independently of the logger. With tm_isdst at -1, mktime works out
// itself whether daylight saving applies at midnight.
std::int64_t mktimeOfTodaysMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class VQRLogFileTest : public vqrlogtest::LogFolderTest {};

// Zones without daylight saving, so the file number is the Unix time of local midnight; between
// them the local date differs from the UTC date at every hour of the day.
class VQRLogFileName : public VQRLogFileTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        VQRLogFileTest::SetUp();
        // The value is copied into a string because the pointer from getenv may no longer be valid
        // after setenv.
        if (const char* zone = std::getenv("TZ")) savedZone_ = zone;
        ::setenv("TZ", GetParam(), 1);
        ::tzset();
    }
    // A TZ that was unset must be unset again, since an empty value is not the same. tzset makes
    // the C library take up the restored zone.
    void TearDown() override {
        if (savedZone_) ::setenv("TZ", savedZone_->c_str(), 1); else ::unsetenv("TZ");
        ::tzset();
        VQRLogFileTest::TearDown();
    }

private:
    std::optional<std::string> savedZone_;
};

TEST_P(VQRLogFileName, IsTheSecondsOfLocalMidnight) {
    // Midnight may pass between the two readings, so the name may match the day before or after
    // the write.
    const std::int64_t before = mktimeOfTodaysMidnight();
    ASSERT_TRUE(VQRLog::LogToFile("x"));
    const std::int64_t after = mktimeOfTodaysMidnight();
    const std::string name = dailyLog().filename().string();
    EXPECT_TRUE(name == "game_" + std::to_string(before) + ".log" || name == "game_" + std::to_string(after) + ".log")
        << name << " in zone " << GetParam();
}

// POSIX zone strings count hours west of UTC, so "<+14>-14" is 14 hours ahead and "<-10>10" is 10
// behind. At 05:00 UTC it is 19:00 of the previous day in the second; at 12:00 UTC it is 02:00 of
// the next day in the first.
INSTANTIATE_TEST_SUITE_P(Zones, VQRLogFileName, ::testing::Values("UTC0", "<+0530>-5:30", "<+14>-14", "<-10>10"));

TEST_F(VQRLogFileTest, TwoRunsOfOneDayAppendToOneFile) {
    ASSERT_TRUE(VQRLog::LogToFile("first run\n\n"));
    VQRLog::CloseLogFilesForTests();
    ASSERT_TRUE(VQRLog::LogToFile("second run\n\n"));
    // LogToFile puts the time in front but adds no line end; the blank lines come from the
    // caller's text.
    EXPECT_EQ(maskTimes(readAll(dailyLog())), "[<t>] -- first run\n\n[<t>] -- second run\n\n");
}

TEST_F(VQRLogFileTest, LinesFromFourThreadsStayWhole) {
    constexpr int kThreads = 4;
    constexpr int kLines = 1000;
    // Long lines make it more likely that a write without a lock would show up as a torn line.
    const std::string padding(300, 'x');
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t, &padding] {
            for (int i = 0; i < kLines; ++i) VQRLog::LogToFile(fmt::format("t{0} n{1} {2}\n", t, i, padding));
        });
    }
    for (auto& writer : writers) writer.join();

    // The pattern has to match the whole line, so two mixed entries or a cut one fail.
    const std::regex entry(R"(\[<t>\] -- t(\d) n(\d+) x{300})");
    std::map<int, std::vector<bool>> seen;
    std::istringstream lines(maskTimes(readAll(dailyLog())));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(line, parts, entry)) << "torn line: " << line.substr(0, 80);
        auto& flags = seen[std::stoi(parts[1])];
        flags.resize(kLines);
        flags[std::stoi(parts[2])] = true;
    }
    // The total of 4000 shows lost or extra lines, and the flags show that each thread's numbers 0
    // to 999 all appear, so a duplicate cannot hide a missing line.
    EXPECT_EQ(count, kThreads * kLines);
    for (const auto& [thread, flags] : seen) EXPECT_EQ(std::count(flags.begin(), flags.end(), true), kLines) << thread;
}

TEST_F(VQRLogFileTest, FolderThatCannotBeCreatedDropsTheEntryUntilItCan) {
    // A plain file serves as the data directory, so no log folder can be created below it.
    const fs::path notADir = dir.path() / "plain-file";
    std::ofstream(notADir) << "x";
    vqrlogtest::useDataDir(notADir.string());
    EXPECT_FALSE(VQRLog::LogToFile("lost"));
    // The second try must fail like the first. A failed opening must not be remembered either,
    // because the next write, with a good directory, has to succeed.
    EXPECT_FALSE(VQRLog::LogToFile("lost too"));

    vqrlogtest::useDataDir(dir.str());
    EXPECT_TRUE(VQRLog::LogToFile("kept"));
    EXPECT_EQ(maskTimes(readAll(dailyLog())), "[<t>] -- kept");
}

struct WriteFailureCase {
    const char* name;
    bool oversized;
    std::string afterwards;
    friend void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }
};

class VQRLogWriteFailure : public VQRLogFileTest, public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(VQRLogWriteFailure, DropsTheEntryAndStartsAfreshOnlyWhenOversized) {
    ASSERT_TRUE(VQRLog::LogToFile("before"));
    const fs::path file = dailyLog();
    if (GetParam().oversized) fs::resize_file(file, VQRLog::MAX_FILE_LENGTH + 1);
    {
        // The limit equals the present file size, so not one more byte fits and the write fails.
        // It is lifted at the end of the block, before the next entry is written.
        testsupport::FileSizeLimit limit(fs::file_size(file));
        EXPECT_FALSE(VQRLog::LogToFile("during"));
    }
    // A failed write removes the file only if it is over the maximum length. A small file stays,
    // and the later entry is appended to "before".
    EXPECT_EQ(fs::exists(file), !GetParam().oversized);
    ASSERT_TRUE(VQRLog::LogToFile("after"));
    // Stops the test before readAll would load a file of more than MAX_FILE_LENGTH bytes.
    ASSERT_LT(fs::file_size(dailyLog()), 1024u) << "the oversized file was kept";
    EXPECT_EQ(maskTimes(readAll(dailyLog())), GetParam().afterwards);
}

INSTANTIATE_TEST_SUITE_P(Sizes, VQRLogWriteFailure,
                         ::testing::Values(WriteFailureCase{"Small", false, "[<t>] -- before[<t>] -- after"},
                                           WriteFailureCase{"Oversized", true, "[<t>] -- after"}),
                         [](const auto& info) { return std::string(info.param.name); });

class VQRLogDownloadTest : public VQRLogFileTest {
protected:
    // The "test" flag is static configuration, so it is reset here to keep it from switching the
    // download log on in other tests.
    void TearDown() override {
        VQRConf::ResetForTests();
        VQRLogFileTest::TearDown();
    }
    fs::path downloadLog() const { return logFolder() / "game_download.log"; }
};

TEST_F(VQRLogDownloadTest, IsNeverCreatedWithoutTheTestFlag) {
    VQRConf::ResetForTests();
    VQRLog::LogDownloadFile("Down", "bundle a failed");
    EXPECT_FALSE(fs::exists(downloadLog()));
}

TEST_F(VQRLogDownloadTest, StartsEmptyAtEveryRunAndSkipsEmptyMessages) {
    VQRConf::InitConfig(R"({"test": true})");
    fs::create_directories(logFolder());
    // Leftover text from an earlier run has to vanish at the first write, while later writes of
    // the same run append.
    std::ofstream(downloadLog()) << "from an earlier run\n";
    VQRLog::LogDownloadFile("Down", "a");
    VQRLog::LogDownloadFile("Down", "");
    VQRLog::LogDownloadFile("Down", "b");
    EXPECT_EQ(readAll(downloadLog()), "a\nb\n");

    // Closing ends the run, so the next write empties the file again and leaves "c" alone.
    VQRLog::CloseLogFilesForTests();
    VQRLog::LogDownloadFile("Down", "c");
    EXPECT_EQ(readAll(downloadLog()), "c\n");
}

TEST_F(VQRLogDownloadTest, DailyCleanUpSparesTheDownloadLogOfThisRun) {
    VQRConf::InitConfig(R"({"test": true})");
    VQRLog::LogDownloadFile("Down", "a");
    // The first daily entry starts the clean-up, and "game_download.log" has no time in its name,
    // so it would count as old. The file of the current run has to be spared, or "a" would be
    // lost.
    ASSERT_TRUE(VQRLog::LogToFile("first daily entry"));
    VQRLog::LogDownloadFile("Down", "b");
    EXPECT_EQ(readAll(downloadLog()), "a\nb\n");
}

// No download entry is written in this run, so nothing protects the old file from the clean-up.
TEST_F(VQRLogDownloadTest, FirstDailyWriteDeletesTheDownloadLogOfAnEarlierRun) {
    fs::create_directories(logFolder());
    std::ofstream(downloadLog()) << "from an earlier run\n";
    ASSERT_TRUE(VQRLog::LogToFile("first daily entry"));
    EXPECT_FALSE(fs::exists(downloadLog()));
}

}  // namespace
