/*
 * Checks how a script name becomes bytes: LuaFileLookup joins the name to each search path in
 * turn, asks the resolver for each result, and reads the file at the first place found. The
 * fixture's resolver answers from a fixed map and records the questions, so the tests can check
 * the search order as well as the content. The last test covers the stored form of scripts by
 * itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/lua/LuaFileLookup.h"
#include "core/lua/ScriptScramble.h"
#include "tests/support/AppDirScripts.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace {

using testsupport::BytesOf;
using testsupport::TextOf;

// The lookup over a resolver that knows a fixed set of resource paths and records what it was
// asked, in order.
class LuaFileLookupTest : public ::testing::Test {
protected:
    // Sets up one script of each sort: a is packaged as plain text, b is stored scrambled under a
    // full file path, and lost is known to the resolver but has no file. The flag in a location is
    // true for the packaged script and false for a full path.
    void SetUp() override {
        appDirs.PackageScript("src/a.lua", "packaged a");
        testsupport::WriteFile(dir.path() / "stored/b.lua", TextOf(ScriptScramble::Scramble(BytesOf("downloaded b"))));
        known["src/a.lua"] = {"src/a.lua", true};
        known["lib/b.lua"] = {(dir.path() / "stored/b.lua").string(), false};
        known["lib/lost.lua"] = {(dir.path() / "stored/lost.lua").string(), false};
        LuaFileLookup::SetResolver([this](const std::string& path) -> std::optional<LuaFileLookup::Location> {
            // Recorded before the map is searched, so questions that find nothing are listed too.
            asked.push_back(path);
            const auto found = known.find(path);
            if (found == known.end()) return std::nullopt;
            return found->second;
        });
        // One path ends with a slash and the other does not. Both must give exactly one slash in
        // the resource path.
        lookup.AddSearchPath("src");
        lookup.AddSearchPath("lib/");
    }

    testsupport::TempDir dir;
    // Built from dir, so dir must be declared before it.
    testsupport::AppDirScripts appDirs{dir.path()};
    std::map<std::string, LuaFileLookup::Location> known;
    std::vector<std::string> asked;
    LuaFileLookup lookup;
};

// The name works with or without ".lua". A hit ends the search: for a, "lib/a.lua" is never asked.
// The path returned is the resource path and not the file on disk, and b's bytes come back
// unscrambled.
TEST_F(LuaFileLookupTest, EachPatternIsAskedInOrderAndThePlaceFoundDecidesHowToRead) {
    const auto a = lookup.Find("a.lua");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->path, "src/a.lua");
    EXPECT_EQ(TextOf(a->bytes), "packaged a");
    EXPECT_EQ(asked, (std::vector<std::string>{"src/a.lua"}));

    asked.clear();
    const auto b = lookup.Find("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->path, "lib/b.lua");
    EXPECT_EQ(TextOf(b->bytes), "downloaded b");
    EXPECT_EQ(asked, (std::vector<std::string>{"src/b.lua", "lib/b.lua"}));
}

// The two failures log different texts: an unknown script is named as it was asked for, while an
// unreadable one is named by the file the resolver gave.
TEST_F(LuaFileLookupTest, MissesAndUnreadableFilesAreLoggedAndFindNothing) {
    testsupport::EngineLogCapture log;
    EXPECT_FALSE(lookup.Find("nowhere"));
    EXPECT_FALSE(lookup.Find("lost"));
    ASSERT_EQ(log.count(engine::LogType::Error), 2u);
    EXPECT_NE(log.messages()[0].condition.find("Can't find lua file [nowhere]."), std::string::npos);
    EXPECT_NE(log.messages()[1].condition.find("Can't read lua file [" + known["lib/lost.lua"].file + "]."),
              std::string::npos);
}

// The fixture's resolver would find "a", so the miss comes from the resolver being null. It must
// be logged as an error and not crash.
TEST_F(LuaFileLookupTest, WithoutAResolverNothingIsFound) {
    LuaFileLookup::SetResolver(nullptr);
    testsupport::EngineLogCapture log;
    EXPECT_FALSE(lookup.Find("a"));
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
}

TEST(ScriptScrambleTest, OnlyTheHeaderMarksAScrambledScript) {
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end: 11 characters, the zero and "tail" make 16.
    const std::vector<std::uint8_t> plain = BytesOf(std::string("print('hi')\0tail", 16));
    const std::vector<std::uint8_t> stored = ScriptScramble::Scramble(plain);
    EXPECT_TRUE(ScriptScramble::IsScrambled(stored));
    EXPECT_EQ(TextOf(stored).find("print"), std::string::npos);
    EXPECT_EQ(ScriptScramble::Unscramble(stored), plain);
    // Unscrambling plain text returns it unchanged, so a reader can pass every script through
    // without asking first which form it has.
    EXPECT_EQ(ScriptScramble::Unscramble(plain), plain);
    // These six letters alone do not count as the header, so a script that merely starts with them
    // is still read as plain text.
    EXPECT_FALSE(ScriptScramble::IsScrambled(BytesOf("VQRLUA")));
    EXPECT_EQ(ScriptScramble::Unscramble(ScriptScramble::Scramble({})), std::vector<std::uint8_t>{});
}

}  // namespace
