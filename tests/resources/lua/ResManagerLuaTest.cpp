/*
 * Checks ResManager as Lua scripts see it, against a download server and an installed bundle. Each
 * test runs script text that starts downloads or changes fields, lets frames pass where callbacks
 * have to arrive, and reads the results back in C++ through Lua globals. Stopping and starting the
 * interpreter discards those globals but leaves the C++ statics in place, and the restart tests
 * are built on that difference.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "resources/ResManager.h"
#include "tests/support/BoundScripts.h"
#include "tests/support/DownloadFixture.h"

namespace {

using testsupport::Fault;

// The download world with a real interpreter bound as the Lua host binds it.
class ResManagerLua : public downloadfixture::DownloadTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the source folder, the installation and the server
        // address used below belong to its world.
        DownloadTest::SetUp();
        packfixture::SourceFolder source = Source();
        source.TextBundle("ui/alone.bytes");
        Install(source);
        StartInterpreter();
    }
    void TearDown() override {
        // The interpreter stops first, while the download world that its scripts were using still
        // stands.
        scripts.Stop();
        DownloadTest::TearDown();
    }
    // BASE has to be set again after each start, since a new interpreter has none of the old
    // globals. On failure the ASSERT leaves just this helper, not the test that called it.
    void StartInterpreter() {
        scripts.Start();
        ASSERT_TRUE(Run("BASE = '" + server.BaseUrl() + "'"));
    }
    ::testing::AssertionResult Run(const std::string& code) { return scripts.Run(code); }
    bool IsNil(const char* name) { return scripts.IsNil(name); }
    template <class T>
    std::optional<T> Global(const char* name) {
        return scripts.Global<T>(name);
    }

    luatest::BoundScripts scripts;
};

TEST_F(ResManagerLua, ScriptsDownloadCheckAndWarmUpThroughTheTable) {
    // The explicit length keeps the embedded zero byte: 2 + 1 + 5 = 8 bytes. A text cut at the
    // zero would reach the script with length 2.
    server.Serve("/greeting.txt", std::string("hi\0there", 8));
    // The second address is not served, so it takes the failure path, where bytes is nil.
    // LoadDelegate pairs a function with an owner table, which comes back as the first argument,
    // self.
    ASSERT_TRUE(Run(R"(
        ResManager.DownloadString(BASE .. "greeting.txt", function(status, text) str = { status, #text } end)
        ResManager.DownloadBytes(BASE .. "greeting.txt.none", function(status, bytes) failed = { status, bytes == nil } end)
        ResManager.TryLoadAsset("ui/alone", ResManager.LoadDelegate(function(self, ok, obj, loader)
            warmed = { self.tag, ok, obj == nil, loader.Url, loader.RefCount }
        end, { tag = "owner" }))
        localCheck = { ResManager.IsLocalAsset("ui/alone"), ResManager.IsLocalAsset("") }
        ResManager.gmAssetsAsynaVersion = 7
        ResManager.assetsSync = { a = true }
        gm = ResManager.GetGmAsync()
    )")) << (scripts.recorder.reports.empty() ? "" : scripts.recorder.reports.back().message);
    // The callbacks arrive in later frames and the test depends on no order among them, so it
    // waits until each has left its global.
    ASSERT_TRUE(FramesUntil([&] { return !IsNil("str") && !IsNil("failed") && !IsNil("warmed"); }));
    // table.concat accepts strings and numbers but not booleans, hence the tostring calls. gm goes
    // in unconverted and reads "false", so GetGmAsync hands the script a string.
    ASSERT_TRUE(Run(R"(
        results = table.concat({ str[1], str[2], failed[1], tostring(failed[2]),
                                 warmed[1], tostring(warmed[2]), tostring(warmed[3]), warmed[4], warmed[5],
                                 tostring(localCheck[1]), tostring(localCheck[2]), gm,
                                 ResManager.gmAssetsAsynaVersion, tostring(ResManager.assetsSync.a) }, ",")
    )"));
    EXPECT_EQ(Global<std::string>("results"), "1,8,2,true,owner,true,true,ui/alone.bytes,0,true,false,false,7,true");
    EXPECT_TRUE(scripts.recorder.reports.empty());
}

TEST_F(ResManagerLua, AssetsSyncIsOneTableWhoseEntriesOutliveARestart) {
    scripts.Stop();
    // The map is filled while no interpreter runs, so the next start has to carry it into Lua.
    ResManager::assetsSync = {{"kept", true}};
    StartInterpreter();
    // Setting kept to false keeps its key, unlike nil, so pairs counts kept, added and other: 3.
    // The change made through ResManager must also show in sync, because both are the same table.
    ASSERT_TRUE(Run(R"(
        local sync = ResManager.assetsSync
        sync.added = true
        ResManager.assetsSync.kept = false
        ResManager.assetsSync["other"] = true
        local count = 0
        for k, v in pairs(ResManager.assetsSync) do count = count + 1 end
        first = table.concat({ tostring(sync == ResManager.assetsSync), tostring(sync.kept), count }, ",")
    )"));
    EXPECT_EQ(Global<std::string>("first"), "true,false,3");

    scripts.Stop();
    StartInterpreter();
    EXPECT_EQ(ResManager::assetsSync, (std::map<std::string, bool>{{"added", true}, {"kept", false}, {"other", true}}));
    ASSERT_TRUE(Run(R"(
        local sync = ResManager.assetsSync
        second = table.concat({ tostring(sync.added), tostring(sync.kept), tostring(sync.other) }, ",")
        ResManager.assetsSync = { whole = true }
        ResManager.assetsSync.element = true
    )"));
    EXPECT_EQ(Global<std::string>("second"), "true,false,true");

    scripts.Stop();
    StartInterpreter();
    // Assigning nil leaves an empty table behind: the next line can still index assetsSync, and
    // whole then reads as nil.
    ASSERT_TRUE(Run(R"(
        third = tostring(ResManager.assetsSync.whole) .. tostring(ResManager.assetsSync.element)
        ResManager.assetsSync = nil
        ResManager.assetsSync.after = true
        fourth = tostring(ResManager.assetsSync.whole) .. tostring(ResManager.assetsSync.after)
    )"));
    EXPECT_EQ(Global<std::string>("third"), "truetrue");
    EXPECT_EQ(Global<std::string>("fourth"), "niltrue");
    scripts.Stop();
    StartInterpreter();
    EXPECT_EQ(ResManager::assetsSync, (std::map<std::string, bool>{{"after", true}}));
}

TEST_F(ResManagerLua, ADownloadRunningAcrossARestartDeliversNothingToTheNewInterpreter) {
    const std::string body(200'000, 'x');
    server.Serve("/slow.bin", body);
    // 200,000 bytes at 1,000,000 bytes per second take about 0.2 seconds, so the transfer can
    // still be running when the interpreter stops.
    server.SetFault("/slow.bin", Fault{.kind = Fault::Kind::Throttled, .bytesPerSecond = 1'000'000});
    ASSERT_TRUE(Run(R"(ResManager.DownloadString(BASE .. "slow.bin", function(status, text) called = true end))"));
    Frames(1);
    scripts.Stop();
    ResModule::Reset();
    StartInterpreter();
    // The wait covers both ends: the server has seen the request exactly once, and no
    // ResDownloader is left registered.
    ASSERT_TRUE(FramesUntil([&] { return server.CountRequests("GET", "/slow.bin") == 1 &&
                                         AbstractDownloader::GetTypeDict(typeid(ResDownloader)).empty(); }));
    ASSERT_TRUE(FramesUntil([&] { return engine::http::HttpClient::Get().RunningCount() == 0; }));
    // Two more frames give a late callback the chance to run before the checks.
    Frames(2);
    EXPECT_TRUE(IsNil("called"));
    EXPECT_TRUE(scripts.recorder.reports.empty());
}

}  // namespace
