/*
 * Covers the client's command line and its runs inside the test process. The parsing tests feed
 * argument lists over a fixed set of defaults and look at either the options or the error text.
 * The ClientRun tests build packages in a temporary directory and check the returned status and
 * the files left in the data directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Client.h"
#include "app/ClientOptions.h"
#include "core/VQRLog.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Recognisable values, so a test can tell an option that was parsed from one that was left alone.
ClientOptions defaults() {
    ClientOptions options;
    options.package = "pkg.zip";
    options.dataDir = "data";
    return options;
}

TEST(ClientOptionsParsing, AcceptsTheDocumentedForms) {
    const ParsedOptions parsed =
        ParseClientOptions({"--package", "game.zip", "--data", "/tmp/d", "--frames", "12"}, defaults());
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->package, "game.zip");
    EXPECT_EQ(parsed.options->dataDir, "/tmp/d");
    EXPECT_EQ(parsed.options->frames, 12);
    // Only frames were given, so the time limit must stay unset rather than become zero.
    EXPECT_FALSE(parsed.options->seconds);

    const ParsedOptions timed = ParseClientOptions({"--seconds", "2.5"}, defaults());
    ASSERT_TRUE(timed.options);
    EXPECT_DOUBLE_EQ(*timed.options->seconds, 2.5);
    // An option that is not on the command line keeps the value from the defaults.
    EXPECT_EQ(timed.options->package, "pkg.zip");
}

TEST(ClientOptionsParsing, RejectsBadInputWithAReason) {
    // The list mixes a missing value, text that is no number, negatives, both limits at once, an
    // unknown option and an empty path. "nan" and "inf" are listed because common number parsers
    // accept them, though neither can serve as a time limit.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "x"}, {"--frames", "-1"}, {"--seconds", "soon"},
        {"--frames", "1", "--seconds", "1"}, {"--verbose", "1"}, {"--package", ""},
        {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "-inf"}, {"--seconds", "-1"},
    };
    for (const auto& args : bad) {
        const ParsedOptions parsed = ParseClientOptions(args, defaults());
        EXPECT_FALSE(parsed.options) << args.front();
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(ClientOptionsParsing, HelpNamesTheOptionsAndEveryExitStatus) {
    // Help is asked for after another valid option, so it has to be recognised beyond the first
    // position.
    const ParsedOptions parsed = ParseClientOptions({"--frames", "3", "--help"}, defaults());
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->help);
    const std::string help = ClientHelp();
    // The digits are searched with two spaces on either side, so a digit elsewhere in the text is
    // not taken for an exit status.
    for (const char* part : {"usage: vqr-client", "--package PATH", "--data DIR", "--frames N", "--seconds S", "--help",
                             "SIGINT", "  0  ", "  1  ", "  2  ", "  3  ", "  4  "}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

class ClientRun : public ::testing::Test {
protected:
    // Logging state is static and would carry over into the next test. This runs before the
    // fixture's members are destroyed, so the log files are closed while their directory still
    // exists.
    void TearDown() override {
        VQRLog::SetIsLogFile(false);
        VQRLog::CloseLogFilesForTests();
    }
    testsupport::TempDir dir;
};

TEST_F(ClientRun, MissingOrUnreadablePackagesAreNamed) {
    EXPECT_EQ(PackageProblem((dir.path() / "absent.zip").string()), "package not found: " + (dir.path() / "absent.zip").string());
    const fs::path garbage = dir.path() / "garbage.zip";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is examined.
    std::ofstream(garbage) << "not a zip";
    EXPECT_NE(PackageProblem(garbage.string()).find("cannot be read"), std::string::npos);

    ClientOptions options = defaults();
    options.package = garbage.string();
    options.dataDir = (dir.path() / "data").string();
    options.frames = 1;
    // The frame limit keeps the test finite should the package be accepted by mistake.
    EXPECT_EQ(RunClient(options), 1);
}

TEST_F(ClientRun, BootsAPackageForTheGivenFramesAndWritesTheDailyLog) {
    const fs::path package = dir.path() / "game.zip";
    testsupport::PackageBuilder()
        .Add("assets/Bundles/Android/config.json", R"({"name": "test-game"})")
        .Add("assets/Bundles/Android/src/main.lua", "function main() end")
        .WriteZip(package);
    ClientOptions options = defaults();
    options.package = package.string();
    options.dataDir = (dir.path() / "data").string();
    options.frames = 4;
    EXPECT_EQ(RunClient(options), 0);

    const fs::path logs = dir.path() / "data" / "Logs";
    // Asserted rather than expected, because is_empty throws when the directory does not exist.
    ASSERT_TRUE(fs::is_directory(logs));
    EXPECT_FALSE(fs::is_empty(logs));
    EXPECT_TRUE(fs::exists(dir.path() / "data" / "prefs.json")) << "settings are saved at quit";
}

}  // namespace
