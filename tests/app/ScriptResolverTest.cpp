/*
 * Checks how a script name becomes a file: the lookup puts the name into each search pattern and
 * hands the result to the client's resolver, which looks in the data directory and in the package.
 * The fixture lays out packaged and downloaded scripts so that both the order of the patterns and
 * the precedence of the downloaded copy show in the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptResolver.h"
#include "core/lua/LuaFileLookup.h"
#include "core/lua/ScriptScramble.h"
#include "tests/support/AppDirScripts.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace {

using testsupport::BytesOf;
using testsupport::TextOf;

// The host's lookup as the client wires it: through the resource module's search of the data
// directory and the package.
class ScriptResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        LuaFileLookup::SetResolver(&ResolveScript);
        appDirs.PackageScript("src/a.lua", "packaged a");
        appDirs.PackageScript("lib/b.lua", "packaged b");
        // This copy is stored scrambled while the packaged ones are plain, so reading it back as
        // text proves the resolver unscrambles it.
        appDirs.DataScript("lib/b.lua", TextOf(ScriptScramble::Scramble(BytesOf("downloaded b"))));
        // The file exists, so a lookup that climbs out of the script folders fails because of its
        // path and not for want of a file.
        testsupport::WriteFile(dir.path() / "data/Bundles/secret.lua", "outside the roots");
        lookup.AddSearchPath("src");
        lookup.AddSearchPath("lib/");
    }

    testsupport::TempDir dir;
    // Built from the path of dir, so it must stay declared after it.
    testsupport::AppDirScripts appDirs{dir.path()};
    LuaFileLookup lookup;
};

TEST_F(ScriptResolverTest, PatternsGetTheirSeparatorAndTheLuaExtensionIsOptional) {
    // "src" gains a slash and "lib/" does not get a second one.
    EXPECT_EQ(lookup.patterns(), (std::vector<std::string>{"src/?.lua", "lib/?.lua"}));
    for (const char* name : {"a", "a.lua"}) {
        const auto found = lookup.Find(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->path, "src/a.lua");
        EXPECT_EQ(TextOf(found->bytes), "packaged a");
    }
    const auto b = lookup.Find("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->path, "lib/b.lua");
    EXPECT_EQ(TextOf(b->bytes), "downloaded b");
}

TEST_F(ScriptResolverTest, NamesThatLeaveTheRootsOrAreEmptyFindNothing) {
    testsupport::EngineLogCapture log;
    EXPECT_FALSE(lookup.Find(""));
    // Without its extension this name is empty too, and both empty names fail without a log entry.
    EXPECT_FALSE(lookup.Find(".lua"));
    EXPECT_TRUE(log.messages().empty());
    EXPECT_FALSE(lookup.Find("../../secret"));
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_NE(log.messages()[0].condition.find("Can't find lua file [../../secret]."), std::string::npos);
}

}  // namespace
