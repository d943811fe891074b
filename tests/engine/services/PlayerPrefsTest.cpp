/*
 * Tests the saved preferences against a real prefs.json in a temporary directory. The fixture
 * points the application's data path there, and ReloadForTests makes the next access read the file
 * again, so a test can tell saved values from those held in memory. The tests cover value types,
 * deletion, failed saves, damaged or unreadable files and several processes saving at once. Many
 * also list the directory, to show that a save leaves no stray files behind.
 */
#include "engine/services/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/services/Application.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

using engine::LogType;
using engine::PlayerPrefs;

namespace {

// The path is configured before the reload, so the next access looks in the new directory.
void useDataDir(const std::string& path) {
    engine::ApplicationInfo info;
    info.persistentDataPath = path;
    engine::Application::Configure(info);
    PlayerPrefs::ReloadForTests();
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeAll(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete when this
    // returns.
    std::ofstream(path, std::ios::binary) << text;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { useDataDir(dir.str()); }
    // Runs before the members are destroyed, so the preferences stop pointing at dir while it
    // still exists.
    void TearDown() override { useDataDir(""); }

    std::filesystem::path prefsFile() const { return dir.path() / "prefs.json"; }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempDir dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveAReloadWithTheirTypes) {
    PlayerPrefs::SetString("name", "Zoë \"quoted\"");
    PlayerPrefs::SetInt("count", -42);
    // Written as a bare 2, this value would come back as an integer, and GetInt below would give 2
    // and not its default 7.
    PlayerPrefs::SetFloat("whole", 2.0f);
    PlayerPrefs::SetFloat("volume", 0.1f);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë \"quoted\"");
    EXPECT_EQ(PlayerPrefs::GetInt("count"), -42);
    // The default of -1 differs from the stored value, so a lost entry cannot pass as a match.
    EXPECT_EQ(PlayerPrefs::GetFloat("whole", -1), 2.0f);
    // Compared exactly: the saved text must carry enough digits to restore the same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetInt("whole", 7), 7) << "a float that looks whole must stay a float";
    EXPECT_EQ(entries(), (std::vector<std::string>{"prefs.json"})) << "no temporary file is left";
}

// Stores a value under one type and reads it as another; getGivesDefault is true when the read
// fell back to its default.
struct Mismatch {
    const char* name;
    std::function<void()> set;
    std::function<bool()> getGivesDefault;
    friend void PrintTo(const Mismatch& c, std::ostream* os) { *os << c.name; }
};

class PlayerPrefsMismatch : public PlayerPrefsTest, public ::testing::WithParamInterface<Mismatch> {};

// Checked twice because the type comes from memory before the reload and from the saved file after
// it.
TEST_P(PlayerPrefsMismatch, GetOfAnotherTypeGivesTheDefaultBeforeAndAfterReload) {
    GetParam().set();
    EXPECT_TRUE(GetParam().getGivesDefault());
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_TRUE(GetParam().getGivesDefault());
}

// The defaults differ from the stored values, so a conversion would be noticed: the string "5"
// read as an int must give 9, not 5. The last case shows that a later set replaces the type along
// with the value.
INSTANTIATE_TEST_SUITE_P(
    Types, PlayerPrefsMismatch,
    ::testing::Values(
        Mismatch{"IntOfString", [] { PlayerPrefs::SetString("k", "5"); }, [] { return PlayerPrefs::GetInt("k", 9) == 9; }},
        Mismatch{"FloatOfString", [] { PlayerPrefs::SetString("k", "1.5"); },
                 [] { return PlayerPrefs::GetFloat("k", 9) == 9; }},
        Mismatch{"StringOfInt", [] { PlayerPrefs::SetInt("k", 5); }, [] { return PlayerPrefs::GetString("k", "d") == "d"; }},
        Mismatch{"FloatOfInt", [] { PlayerPrefs::SetInt("k", 5); }, [] { return PlayerPrefs::GetFloat("k", 9) == 9; }},
        Mismatch{"IntOfFloat", [] { PlayerPrefs::SetFloat("k", 3.0f); }, [] { return PlayerPrefs::GetInt("k", 9) == 9; }},
        Mismatch{"SetReplacesType", [] { PlayerPrefs::SetInt("k", 5); PlayerPrefs::SetString("k", "s"); },
                 [] { return PlayerPrefs::GetInt("k", 9) == 9 && PlayerPrefs::GetString("k") == "s"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, DeletionsAreSaved) {
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::SetInt("kept", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("gone");
    // Deleting changes the values in memory; it takes this save for the reload to find the key
    // gone.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_TRUE(PlayerPrefs::HasKey("kept"));

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
}

TEST_F(PlayerPrefsTest, FailedSaveLeavesTheOldFileWhole) {
    PlayerPrefs::SetString("lang", "en_en");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = readAll(prefsFile());

    testsupport::EngineLogCapture log;
    PlayerPrefs::SetString("lang", "de_de");
    // Makes the new contents far longer than the 16 bytes allowed below, so the write is bound to
    // fail partway.
    PlayerPrefs::SetString("more", std::string(100, 'x'));
    {
        // The limit lasts only for this block, so the checks that follow run without it.
        const testsupport::FileSizeLimit full(16);
        EXPECT_FALSE(PlayerPrefs::Save());
    }
    EXPECT_EQ(readAll(prefsFile()), before);
    EXPECT_EQ(log.count(LogType::Warning), 1u);
    EXPECT_EQ(entries(), (std::vector<std::string>{"prefs.json"})) << "the temporary file is removed";

    PlayerPrefs::ReloadForTests();
    // "de_de" existed only in memory, so the reload brings back the last value that was saved.
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "en_en");
}

TEST_F(PlayerPrefsTest, DataDirectoryThatIsAFileFailsTheSaveWithoutThrowing) {
    const auto notADir = dir.path() / "plain-file";
    writeAll(notADir, "x");
    useDataDir(notADir.string());
    PlayerPrefs::SetInt("k", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    // The failed save must not cost the running program its value.
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    EXPECT_EQ(readAll(notADir), "x");
}

class PlayerPrefsBadFile : public PlayerPrefsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayerPrefsBadFile, LoadsEmptyWarnsOnceAndIsKeptAsideBySave) {
    // Written after the reload in SetUp with no further reload, so the test relies on the file
    // being read at first access. The capture is in place before that access and sees the warning.
    writeAll(prefsFile(), GetParam());
    testsupport::EngineLogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
    // Two reads but one warning: the damaged file is examined once and then treated as empty.
    EXPECT_EQ(log.count(LogType::Warning), 1u);

    PlayerPrefs::SetInt("a", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(readAll(dir.path() / "prefs.json.corrupt-1"), GetParam()) << "the player's file is kept";
    // By now prefs.json is the file written by the previous save, so there is nothing to set
    // aside.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.corrupt-2")) << "a good file is not set aside";
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);

    // A second corrupt file later takes the next name; the first copy stays.
    writeAll(prefsFile(), GetParam());
    // Needed here because values are already in memory. No value is read or set before the save,
    // so Save itself has to notice the damaged file.
    PlayerPrefs::ReloadForTests();
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(entries(), (std::vector<std::string>{"prefs.json", "prefs.json.corrupt-1", "prefs.json.corrupt-2"}));
}

// The third and fifth are valid JSON but not objects, and count as corrupt just like broken or
// empty text.
INSTANTIATE_TEST_SUITE_P(Contents, PlayerPrefsBadFile,
                         ::testing::Values("not json at all", "{\"a\": ", "[1, 2]", "", "\"text\""));

struct UnreadableFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

void PrintTo(const UnreadableFile& c, std::ostream* out) { *out << c.name; }

class PlayerPrefsUnreadable : public PlayerPrefsTest, public ::testing::WithParamInterface<UnreadableFile> {};

// Root reads any file, so the unreadable ones here are a folder and a link that leads nowhere.
TEST_P(PlayerPrefsUnreadable, IsNeverReplaced) {
    // Puts something at the path that cannot be read as a file. Its contents are unknown, so
    // unlike a corrupt file it must be neither replaced nor set aside.
    GetParam().make(prefsFile());
    testsupport::EngineLogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
    PlayerPrefs::SetInt("a", 4);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.count(LogType::Warning), 2u) << "the read and the refused save";
    // symlink_status looks at the link itself; following a link that points to itself would end in
    // an error.
    EXPECT_EQ(std::filesystem::symlink_status(prefsFile()).type(),
              std::string(GetParam().name) == "Folder" ? std::filesystem::file_type::directory
                                                       : std::filesystem::file_type::symlink);
    EXPECT_EQ(entries(), (std::vector<std::string>{"prefs.json"}));
}

// The link is its own target, so opening it fails although the name exists in the directory.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerPrefsUnreadable,
    ::testing::Values(UnreadableFile{"Folder", [](const auto& path) { std::filesystem::create_directory(path); }},
                      UnreadableFile{"LinkLoop", [](const auto& path) { std::filesystem::create_symlink(path, path); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Clients sharing a data directory save at the same time: each file they leave is whole.
TEST_F(PlayerPrefsTest, ClientsSavingTogetherNeverMixTheirWrites) {
    constexpr int kClients = 4;
    std::vector<pid_t> children;
    for (int client = 0; client < kClients; ++client) {
        const pid_t pid = ::fork();
        // The child must not leave this block: _exit ends it without running the fixture's
        // teardown, which belongs to the parent and would act on the shared directory.
        if (pid == 0) {
            PlayerPrefs::ReloadForTests();
            bool ok = true;
            for (int round = 0; round < 200; ++round) {
                // Client 0 writes 2000 times 'a', client 3 2000 times 'd', so a mixed file would
                // show two different letters.
                PlayerPrefs::SetString("owner", std::string(2000, static_cast<char>('a' + client)));
                // Save stands first so that it still runs after an earlier failure; one failure in
                // 200 rounds is enough to make ok false.
                ok = PlayerPrefs::Save() && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Every child has to be finished before the file is read below.
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed in client " << pid;
    }
    testsupport::EngineLogCapture log;
    // The parent has not touched the preferences since SetUp, so this first access reads what the
    // clients left.
    const std::string owner = PlayerPrefs::GetString("owner");
    EXPECT_EQ(log.count(LogType::Warning), 0u) << "the file is whole";
    ASSERT_EQ(owner.size(), 2000u);
    // Whichever client saved last may win, but all characters must equal the first.
    EXPECT_EQ(owner, std::string(2000, owner[0]));
    EXPECT_EQ(entries(), (std::vector<std::string>{"prefs.json"}));
}

// A missing file is a normal start, unlike the damaged and unreadable ones above, which warn.
TEST_F(PlayerPrefsTest, MissingFileLoadsEmptyWithoutComplaint) {
    testsupport::EngineLogCapture log;
    EXPECT_EQ(PlayerPrefs::GetString("a", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(log.count(LogType::Warning), 0u) << "a first run has no settings file yet";
}

}  // namespace
