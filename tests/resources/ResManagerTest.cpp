/*
 * Drives the ResManager entry points against a small installed bundle tree and a local test
 * server. Web markers kept in PlayerPrefs decide whether a bundle counts as local, and a marked
 * bundle is fetched from the server when it is asked for. Asynchronous results arrive through
 * callbacks while the test runs frames, so most checks first wait for the callback and then look
 * at reference counts or server requests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/VQRConf.h"
#include "core/VQRDef.h"
#include "engine/services/PlayerPrefs.h"
#include "resources/ResManager.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "resources/loaders/AssetLoader.h"
#include "tests/support/DownloadFixture.h"

namespace {

using downloadfixture::DownloadTest;
using engine::AssetType;
using testsupport::Fault;
namespace fs = std::filesystem;

// "ui" groups asset paths by folder: ui/panel/panel lives in ui/panel.bytes, which needs
// ui/base.bytes, which needs ui/deep.bytes.
class ResManagerTest : public DownloadTest {
protected:
    // The configuration and the server address are set before Install. With "ui" listed, an asset
    // path such as ui/panel/panel maps to the bundle ui/panel.bytes.
    void SetUp() override {
        DownloadTest::SetUp();
        VQRConf::InitConfig(R"({"ab_dirs": ["ui"]})");
        VQRConf::SetCdnUrl(server.BaseUrl());
        source.TextBundle("ui/deep.bytes").TextBundle("ui/base.bytes", {"ui/deep.bytes"});
        source.TextBundle("ui/panel.bytes", {"ui/base.bytes"}).TextBundle("ui/alone.bytes");
        Install(source);
    }
    // Stores a marker for a bundle under the given prefix. The value "{}" carries no download
    // data, so it serves the local checks and not a real fetch.
    static void Mark(const std::string& url, const std::string& prefix = VQRDef::LazyWebDownloadPrefix) {
        engine::PlayerPrefs::SetString(prefix + url, "{}");
    }
    // Looks only in the cache, so it can inspect a bundle loader without starting a load.
    static std::shared_ptr<AssetBundleLoader> Cached(const std::string& url) {
        return AbstractLoader::GetCacheLoader<AssetBundleLoader>(url, &AssetType::AssetBundle);
    }
    packfixture::SourceFolder source = Source();
};

TEST_F(ResManagerTest, LocalChecksFollowTheWebMarkersOfTheBundleAndAllItsDependencies) {
    // A marker under a different prefix must not count, which is why ui/alone/alone is still local
    // below.
    Mark("ui/alone.bytes", "__lazy_lua_download__");
    EXPECT_FALSE(ResManager::IsLocalAsset(""));
    EXPECT_FALSE(ResManager::IsLocalRes(""));
    // An empty list counts as local, while an empty name does not.
    EXPECT_TRUE(ResManager::IsLocalAssets({}));
    EXPECT_TRUE(ResManager::IsLocalAsset("ui/panel/panel"));
    EXPECT_TRUE(ResManager::IsLocalAsset("ui/alone/alone"));
    // The marker sits two steps below the panel: panel needs base and base needs deep. Both panel
    // and base therefore stop being local, while alone has no dependencies and stays so.
    Mark("ui/deep.bytes");
    struct Case {
        std::string what;
        bool local;
    };
    for (const Case& c : std::vector<Case>{{"ui/panel/panel", false}, {"ui/base/base", false}, {"ui/alone/alone", true}})
        EXPECT_EQ(ResManager::IsLocalAsset(c.what), c.local) << c.what;
    EXPECT_FALSE(ResManager::IsLocalRes("ui/panel.bytes"));
    // One bundle that is not local is enough to fail the whole list.
    EXPECT_FALSE(ResManager::IsLocalAssets({"ui/alone/alone", "ui/panel/panel"}));
    EXPECT_TRUE(ResManager::IsLocalAssets({"ui/alone/alone"}));
}

TEST_F(ResManagerTest, TryLoadOfALoadedBundleReportsAtOnceAndKeepsTheCount) {
    const auto held = AssetBundleLoader::Loader("ui/alone.bytes", LoaderMode::Sync);
    held->Start();
    // Taken after Start, so the comparison at the end shows only what TryLoadAsset did to the
    // count.
    const int before = held->RefCount();
    int calls = 0;
    ResManager::TryLoadAsset("ui/alone/alone", [&](bool ok, const auto& obj, const auto& loader) {
        calls += 1;
        EXPECT_TRUE(ok);
        EXPECT_EQ(obj, nullptr);
        EXPECT_EQ(loader, held);
    });
    // No frame has run since the call, so the callback must have come from inside TryLoadAsset.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(held->RefCount(), before);
}

TEST_F(ResManagerTest, TryLoadOfALazyBundleFetchesItThenLeavesItUnused) {
    // The bytes are read before the file is removed, because the server must hand out the same
    // content whose size goes into the marker.
    const std::string bytes = ReadFile(dataRes() / "ui/alone.bytes");
    fs::remove(dataRes() / "ui/alone.bytes");
    const std::string md5 = server.AddResource("alone", bytes);
    // This marker carries a real description: the md5 and the resource name together form the
    // requested path, "/alone." followed by the md5.
    engine::PlayerPrefs::SetString(std::string(VQRDef::LazyWebDownloadPrefix) + "ui/alone.bytes",
                                   nlohmann::json{{"md5", md5}, {"res", "alone"}, {"size", bytes.size()}}.dump());
    int calls = 0;
    ResManager::TryLoadRes("ui/alone.bytes", [&](bool ok, const auto&, const auto& loader) {
        calls += 1;
        EXPECT_TRUE(ok);
        EXPECT_NE(loader, nullptr);
    });
    ASSERT_TRUE(FramesUntil([&] { return calls > 0; }));
    // Two more frames give a second callback the chance to show up before the count is checked.
    Frames(2);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(Cached("ui/alone.bytes"), nullptr);
    // The loader stays cached with no references and is the single entry among the unused bundle
    // loaders, so the try-load kept nothing for itself.
    EXPECT_EQ(Cached("ui/alone.bytes")->RefCount(), 0);
    EXPECT_EQ(AbstractLoader::UnusedABLoaderCount(), 1u);
    EXPECT_EQ(server.CountRequests("GET", "/alone." + md5), 1);
}

TEST_F(ResManagerTest, TwoAsyncLoadsOfOnePathShareTheAssetAndTheLoader) {
    std::vector<std::pair<std::shared_ptr<engine::Object>, std::shared_ptr<AbstractLoader>>> calls;
    // Both requests are made before any frame runs, so the second one meets the first still in
    // progress.
    for (int i = 0; i < 2; ++i) {
        ResManager::LoadAssetAsync("ui/panel/panel", AssetType::TextAsset, [&](bool ok, const auto& obj, const auto& loader) {
            EXPECT_TRUE(ok);
            calls.emplace_back(obj, loader);
        });
    }
    ASSERT_TRUE(FramesUntil([&] { return calls.size() == 2; }));
    Frames(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].first, nullptr);
    EXPECT_EQ(calls[0].first, calls[1].first);
    EXPECT_EQ(calls[0].second, calls[1].second);
    // Each of the two loads holds its own reference on the shared loader. The synchronous loads
    // come after this check and so cannot disturb it.
    EXPECT_EQ(calls[0].second->RefCount(), 2);
    EXPECT_EQ(ResManager::LoadAsset<engine::TextAsset>("ui/panel/panel", AssetType::TextAsset)->text(), "text of ui/panel.bytes");
    EXPECT_EQ(ResManager::LoadAsset("ui/missing/x", AssetType::TextAsset), nullptr);
}

TEST_F(ResManagerTest, DownloadsReportTheirStatusAndTextAndRefuseTargetsOutsideTheirFolder) {
    server.Serve("/hello.txt", "héllo");
    server.Serve("/file.txt", "in the tree");
    // Progress and "unset" are starting values that a finished download must replace. The wait
    // below ends once all three statuses have left Progress.
    DownloadStatus good = DownloadStatus::Progress, bad = DownloadStatus::Progress;
    std::string goodText = "unset", badText = "unset";
    ResManager::DownloadString(server.BaseUrl() + "hello.txt", [&](DownloadStatus s, const std::string& t) {
        good = s;
        goodText = t;
    });
    ResManager::DownloadString(server.BaseUrl() + "missing.txt", [&](DownloadStatus s, const std::string& t) {
        bad = s;
        badText = t;
    });
    std::vector<DownloadStatus> refused;
    DownloadStatus stored = DownloadStatus::Progress;
    // One target climbs out with ".." and the other is an absolute path. Both are refused inside
    // the call, as the list is compared before any frame runs.
    ResManager::DownloadFile(server.BaseUrl() + "file.txt", "", "../outside.txt", [&](DownloadStatus s) { refused.push_back(s); });
    ResManager::DownloadRes(server.BaseUrl() + "file.txt", "", "/etc/x", [&](DownloadStatus s) { refused.push_back(s); });
    EXPECT_EQ(refused, (std::vector<DownloadStatus>{DownloadStatus::Failed, DownloadStatus::Failed}));
    ResManager::DownloadRes(server.BaseUrl() + "file.txt", "", "got/file.txt", [&](DownloadStatus s) { stored = s; });
    ASSERT_TRUE(FramesUntil([&] {
        return good != DownloadStatus::Progress && bad != DownloadStatus::Progress && stored != DownloadStatus::Progress;
    }));
    EXPECT_EQ(good, DownloadStatus::Success);
    EXPECT_EQ(goodText, "héllo");
    EXPECT_EQ(bad, DownloadStatus::Failed);
    // A failed download passes an empty text, so "unset" must be gone.
    EXPECT_EQ(badText, "");
    EXPECT_EQ(stored, DownloadStatus::Success);
    EXPECT_EQ(ReadFile(dataRes() / "got/file.txt"), "in the tree");
    // Three calls named file.txt but the server saw one request: the two refused ones never
    // reached it.
    EXPECT_EQ(server.CountRequests("GET", "/file.txt"), 1);
}

TEST_F(ResManagerTest, PriorityListNumbersGroupsAndListsOnlyWebBundlesOnce) {
    // The two new bundles are added after SetUp installed the first tree, so the source is
    // installed again.
    source.TextBundle("ui/a_web.bytes").TextBundle("ui/b_web.bytes", {"ui/a_web.bytes"});
    Install(source);
    // Group numbers follow the position in the input, starting at 1. Group 1 holds only ui/alone
    // and is left out, yet the next keeps its number 2. There b_web brings in its dependency
    // a_web, and the later a_web entry is not repeated.
    EXPECT_EQ(ResManager::ResPriorityText({{"ui/alone/alone"}, {"ui/b_web/b", "ui/a_web/a"}}),
              "local priority_res = {\n\t[2] = {\n\t\t\"ui/b_web.bytes\",\n\t\t\"ui/a_web.bytes\",\n\t},\n}");
    // Repeats are dropped across groups too: b_web also needs a_web, but group 1 has already
    // listed it.
    EXPECT_EQ(ResManager::ResPriorityText({{"ui/a_web/a"}, {"ui/b_web/b"}}),
              "local priority_res = {\n\t[1] = {\n\t\t\"ui/a_web.bytes\",\n\t},\n\t[2] = {\n\t\t\"ui/b_web.bytes\",\n\t},\n}");
    // The input must be an array of groups, so an object is rejected. The second call has valid
    // groups and fails on its output path, which leads upwards.
    EXPECT_FALSE(ResManager::ResPriority("{\"not\": \"groups\"}", "p.lua"));
    EXPECT_FALSE(ResManager::ResPriority("[[\"ui/a_web/a\"]]", "../p.lua"));
    EXPECT_EQ(ResManager::GetGmAsync(), "false");
}

}  // namespace
