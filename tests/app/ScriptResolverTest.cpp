#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ScriptResolver.h"
#include "core/ApkUtils.h"
#include "core/VQRDef.h"
#include "core/lua/LuaFileLookup.h"
#include "core/lua/ScriptScramble.h"
#include "engine/package/PackageReader.h"
#include "engine/services/Application.h"
#include "tests/support/AppDirs.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The host's lookup as the client wires it: through the resource module's search of the data
// directory and the package.
class ScriptResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ConfigureAppDirs(dir.path());
        VQRDef::InitResSetting();
        LuaFileLookup::SetResolver(&ResolveScript);
        engine::PackageReader::Instance().SetScriptFolder("Bundles/Android/");
        Write(dir.path() / "package/assets/Bundles/Android/src/a.lua", "packaged a");
        Write(dir.path() / "package/assets/Bundles/Android/lib/b.lua", "packaged b");
        Write(dir.path() / "data/Bundles/Android/lib/b.lua", text(ScriptScramble::Scramble(bytes("downloaded b"))));
        Write(dir.path() / "data/Bundles/secret.lua", "outside the roots");
        lookup.AddSearchPath("src");
        lookup.AddSearchPath("lib/");
    }
    void TearDown() override {
        LuaFileLookup::SetResolver(nullptr);
        engine::PackageReader::Instance().SetScriptFolder(engine::PackageReader::kDefaultScriptFolder);
        ApkUtils::DestroyInstance();
        engine::Application::Configure({});
        VQRDef::InitResSetting();
    }
    static void Write(const fs::path& path, const std::string& content) { testsupport::WriteFile(path, content); }

    testsupport::TempDir dir;
    LuaFileLookup lookup;
};

TEST_F(ScriptResolverTest, PatternsGetTheirSeparatorAndTheLuaExtensionIsOptional) {
    EXPECT_EQ(lookup.patterns(), (std::vector<std::string>{"src/?.lua", "lib/?.lua"}));
    for (const char* name : {"a", "a.lua"}) {
        const auto found = lookup.Find(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->path, "src/a.lua");
        EXPECT_EQ(text(found->bytes), "packaged a");
    }
    const auto b = lookup.Find("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->path, "lib/b.lua");
    EXPECT_EQ(text(b->bytes), "downloaded b");
}

TEST_F(ScriptResolverTest, NamesThatLeaveTheRootsOrAreEmptyFindNothing) {
    testsupport::EngineLogCapture log;
    EXPECT_FALSE(lookup.Find(""));
    EXPECT_FALSE(lookup.Find(".lua"));
    EXPECT_TRUE(log.messages().empty());
    EXPECT_FALSE(lookup.Find("../../secret"));
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_NE(log.messages()[0].condition.find("Can't find lua file [../../secret]."), std::string::npos);
}

}  // namespace
