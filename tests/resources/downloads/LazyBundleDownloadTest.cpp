/*
 * Checks how bundle loads behave when a file is missing from the device but has a marker in
 * PlayerPrefs. The fixture installs two bundles, moves the lazy one to the test server and stores
 * its entry under the marker key. An asynchronous load then waits for the download, while a
 * synchronous one fails and leaves a download running for a later try. The marker and the target
 * file show the outcome: a success removes the first and creates the second, a failure does the
 * opposite.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/VQRDef.h"
#include "engine/services/PlayerPrefs.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "tests/support/DownloadFixture.h"

namespace {

using downloadfixture::DownloadTest;
using testsupport::Fault;
namespace fs = std::filesystem;

// A bundle that the manifest knows but that is not on the device: its file is on the content
// server, and a marker holds its entry.
class LazyBundle : public DownloadTest {
protected:
    // The bundle is installed first and deleted afterwards, so the manifest lists it and its
    // dependency while the file is gone. Its bytes must be read before the deletion, as the server
    // offers them and the tests compare against them.
    void SetUp() override {
        DownloadTest::SetUp();
        packfixture::SourceFolder source = Source();
        source.TextBundle("ui/base.bytes").TextBundle("ui/lazy.bytes", {"ui/base.bytes"});
        Install(source);
        const fs::path file = dataRes() / "ui/lazy.bytes";
        bytes = ReadFile(file);
        fs::remove(file);
        md5 = server.AddResource("lazy", bytes);
        path = "/lazy." + md5;
        nlohmann::json entry = {{"path", "ui/lazy.bytes"}, {"md5", md5}, {"type", 4}, {"res", "lazy"}, {"size", bytes.size()}};
        engine::PlayerPrefs::SetString(key, entry.dump());
    }

    std::string bytes, md5, path;
    const std::string key = std::string(VQRDef::LazyWebDownloadPrefix) + "ui/lazy.bytes";
};

TEST_F(LazyBundle, AnAsynchronousLoadDownloadsOnceThenLoadsAndDropsTheMarker) {
    const auto loader = AssetBundleLoader::Loader("ui/lazy.bytes", LoaderMode::Async);
    // Requested before either load starts, so both loads need the same download; the single GET
    // below shows that they share it.
    const auto again = AssetBundleLoader::Loader("ui/lazy.bytes", LoaderMode::Async);
    loader->Start();
    again->Start();
    ASSERT_TRUE(FramesUntil([&] { return loader->IsCompleted(); }));
    EXPECT_TRUE(loader->IsSuccess());
    EXPECT_NE(loader->Bundle(), nullptr);
    EXPECT_EQ(server.CountRequests("GET", path), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key));
    EXPECT_TRUE(ReadFile(dataRes() / "ui/lazy.bytes") == bytes);
}

TEST_F(LazyBundle, ASynchronousLoadFailsAtOnceAndStartsOneDownloadForLater) {
    const auto loader = AssetBundleLoader::Loader("ui/lazy.bytes", LoaderMode::Sync);
    loader->Start();
    // No frame has run yet, so the failure comes from Start itself.
    EXPECT_TRUE(loader->IsError());
    EXPECT_TRUE(Logged("Load asset bundle sync, but is's web, try to download web res [lazy], md5 [" + md5 +
                       "], path [ui/lazy.bytes]."));
    EXPECT_FALSE(fs::exists(dataRes() / "ui/lazy.bytes"));
    // The failed loader cannot tell when the download ends. The marker can, because it is removed
    // on success.
    ASSERT_TRUE(FramesUntil([&] { return !engine::PlayerPrefs::HasKey(key); }));
    EXPECT_EQ(server.CountRequests("GET", path), 1);
    Frames(2);
    const auto later = AssetBundleLoader::Loader("ui/lazy.bytes", LoaderMode::Sync);
    later->Start();
    EXPECT_TRUE(later->IsSuccess());
}

// The marker has to outlive the failure, or a later load would no longer know where to fetch the
// bundle.
TEST_F(LazyBundle, AFailedDownloadFailsTheLoadAndKeepsTheMarker) {
    server.SetFault(path, Fault{.kind = Fault::Kind::NotFound});
    const auto loader = AssetBundleLoader::Loader("ui/lazy.bytes", LoaderMode::Async);
    loader->Start();
    ASSERT_TRUE(FramesUntil([&] { return loader->IsCompleted(); }));
    EXPECT_TRUE(loader->IsError());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(key));
    EXPECT_FALSE(fs::exists(dataRes() / "ui/lazy.bytes"));
    EXPECT_FALSE(fs::exists(dataRes() / "ui/lazy.bytes.tmp"));
}

}  // namespace
