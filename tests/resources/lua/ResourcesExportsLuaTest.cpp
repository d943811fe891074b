/*
 * Checks the utility functions and constants that ResourcesExports makes available to Lua:
 * digests, version comparison, download statuses and a debug switch. The fixture registers the
 * exports and binds them into the interpreter, the scripts store results in globals, and the tests
 * compare these with known values. Script errors end up in a recorder, so a failing call is judged
 * by its report and by the global it left unset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/VQRUtils.h"
#include "core/lua/bind/LuaBindings.h"
#include "resources/lua/ResourcesExports.h"
#include "tests/support/CoreExportsFixture.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TempDir.h"

namespace {

class ResourcesExportsLua : public coretest::CoreExportsTest {
protected:
    ResourcesExportsLua() {
        // Registration precedes BindAll, so the exports are known when the bindings are put into
        // L.
        ResourcesExports::Register();
        LuaBindings::BindAll(L);
    }
    ~ResourcesExportsLua() override { ResourcesExports::Unregister(); }
};

TEST_F(ResourcesExportsLua, DigestsVersionsAndStatusesReachTheScripts) {
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "fox.txt").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // script hashes it.
    std::ofstream(file, std::ios::binary) << "The quick brown fox jumps over the lazy dog";
    // Long brackets keep backslashes in the path from being read as escapes.
    ASSERT_TRUE(Run("FILE = [[" + file + "]]"));
    // 1.2.10 is newer than 1.2.9 because parts compare as numbers, not text, and 1.2 counts as
    // older than 1.2.0. The hex table is indexed from 0 to 255, so entry 256 is nil.
    ASSERT_TRUE(Run(R"(
        bytes = VQRUtils.CalcMD5Bytes("The quick brown fox jumps over the lazy dog")
        path = VQRUtils.CalcMD5(FILE)
        missing = VQRUtils.CalcMD5ByPath(FILE .. ".none")
        newer = VQRUtils.CompVersion("1.2.10", "1.2.9")
        shorter = VQRUtils.CompVersion("1.2", "1.2.0")
        local hexes = VQRUtils.hexStringTable
        hex = hexes[0] .. hexes[10] .. hexes[255] .. tostring(hexes[256]) .. tostring(hexes == VQRUtils.hexStringTable)
        threaded = VQRUtils.CalcMD5InThread(FILE, {}) .. " " .. VQRUtils.CalcMD5InThread(FILE)
        statuses = DownloadStatus.Progress .. DownloadStatus.Success .. DownloadStatus.Failed
    )")) << (recorder.reports.empty() ? "" : recorder.reports.back().message);
    EXPECT_EQ(Global<std::string>("bytes"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Global<std::string>("path"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Global<std::string>("missing"), "");
    EXPECT_EQ(Global<int>("newer"), 1);
    EXPECT_EQ(Global<int>("shorter"), -1);
    EXPECT_EQ(Global<std::string>("hex"), "000AFFniltrue");
    // The threaded digest is in upper case, unlike the other two, and its second argument may be
    // left out.
    EXPECT_EQ(Global<std::string>("threaded"), "9E107D9D372BB6826BD81D3542A419D6 9E107D9D372BB6826BD81D3542A419D6");
    EXPECT_EQ(Global<std::string>("statuses"), "012");
}

TEST_F(ResourcesExportsLua, AMissingFileIsAReportedErrorNotACrash) {
    // Run still succeeds, because the error goes to the recorder and the assignment to digest is
    // not reached. CalcMD5ByPath differs: it returns an empty text for a file that does not exist.
    EXPECT_TRUE(Run("digest = VQRUtils.CalcMD5('/no/such/file')"));
    EXPECT_TRUE(IsNil("digest"));
    ASSERT_FALSE(recorder.reports.empty());
    EXPECT_TRUE(luatest::Contains(recorder.reports.back().message, "/no/such/file"));
}

TEST_F(ResourcesExportsLua, ScriptsSwitchTheUnusedLoaderPrintoutOn) {
    ASSERT_FALSE(VQRUtils::isShowPrintLoaders);
    testsupport::EngineLogCapture log;
    ASSERT_TRUE(Run("before = VQRUtils.isShowPrintLoaders VQRUtils.isShowPrintLoaders = true ResManager.DisposeUnusedLoaders()"));
    EXPECT_EQ(Global<bool>("before"), false);
    EXPECT_TRUE(VQRUtils::isShowPrintLoaders);
    bool printed = false;
    for (const auto& message : log.messages()) printed = printed || luatest::Contains(message.condition, "unuseloader_str");
    EXPECT_TRUE(printed);
    // The switch is a static that outlasts this interpreter, so it goes back to false for later
    // tests.
    VQRUtils::isShowPrintLoaders = false;
}

}  // namespace
