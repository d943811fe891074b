/*
 * Loads packed bundles and their assets through the loader classes and checks opening order,
 * reference counts, failures and clean-up. An asset loader holds the loader of its bundle, which
 * in turn holds the loaders of its dependencies, so releasing an asset gives up references down
 * that chain. Most tests run both modes: a synchronous load is finished when Start returns, an
 * asynchronous one needs frames. Install makes the bundles and the manifest ready, and the
 * fixture's source has to be filled before it. Tests that repeat a load end each pass with
 * ResModule::Reset where cached loaders would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/VQRConf.h"
#include "core/VQRDef.h"
#include "core/VQRUtils.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/services/PlayerPrefs.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "resources/loaders/AssetBundleManifestLoader.h"
#include "resources/loaders/AssetLoader.h"
#include "resources/loaders/AssetsLoader.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/LoaderFixture.h"
#include "tests/support/PackageBuilder.h"

namespace fs = std::filesystem;
using engine::AssetType;
using loaderfixture::CallbackLog;

namespace {

// Reads in binary mode so that bundle bytes arrive unchanged. A file that cannot be opened gives
// an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so a digest taken right afterwards
// covers the whole text.
void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Matches any part of a message, so callers can leave out text that varies.
bool logged(const testsupport::EngineLogCapture& log, const std::string& part) {
    for (const auto& message : log.messages()) {
        if (message.condition.find(part) != std::string::npos) return true;
    }
    return false;
}

// ui/panel.bytes needs ui/base.bytes and ui/extra.bytes; "ui" groups asset paths by folder, so
// the asset path ui/panel/panel lives in ui/panel.bytes under the name "panel".
class BundleLoaders : public loaderfixture::LoaderTest {
protected:
    // Only describes the bundles. Each test installs them itself, because some need the files
    // without the manifest or in another place.
    void SetUp() override {
        LoaderTest::SetUp();
        VQRConf::InitConfig(R"({"ab_dirs": ["ui"]})");
        source.TextBundle("ui/base.bytes").TextBundle("ui/extra.bytes");
        source.TextBundle("ui/panel.bytes", {"ui/base.bytes", "ui/extra.bytes"});
    }
    // Runs frames until the loader completes; fails the test after a bound.
    void Await(const std::shared_ptr<AbstractLoader>& loader) {
        // Twenty frames are enough for the delays set in these tests, and a load that hangs fails
        // here instead of blocking the run.
        for (int i = 0; i < 20 && !loader->IsCompleted(); ++i) Frames(1);
        ASSERT_TRUE(loader->IsCompleted());
    }
    // Looks a loader up without adding a reference, so the tests can read the counts without
    // changing them. The result is null when nothing is cached.
    std::shared_ptr<AssetBundleLoader> Cached(const std::string& url) {
        return AbstractLoader::GetCacheLoader<AssetBundleLoader>(url, &AssetType::AssetBundle);
    }
    // Returns the loader with its load finished in either mode. The caller still has to check
    // whether it succeeded.
    std::shared_ptr<AssetLoader> LoadPanel(LoaderMode mode) {
        auto loader = AssetLoader::Loader("ui/panel/panel", &AssetType::TextAsset, mode);
        loader->Start();
        if (mode == LoaderMode::Async) Await(loader);
        return loader;
    }

    packfixture::SourceFolder source = Source();
};

TEST_F(BundleLoaders, AssetLoadOpensTheDependenciesFirstAndCountsReferences) {
    for (const LoaderMode mode : {LoaderMode::Sync, LoaderMode::Async}) {
        SCOPED_TRACE(mode == LoaderMode::Sync ? "sync" : "async");
        Install(source);
        // Comes after Install, so that only the bundles opened by the load itself are counted.
        engine::AssetBundle::ResetOpenCounts();
        const auto asset = LoadPanel(mode);
        ASSERT_TRUE(asset->IsSuccess());
        auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset->ResultObject());
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), "text of ui/panel.bytes");
        // The order is part of the check: both dependencies, as listed, and then the bundle that
        // needs them.
        EXPECT_EQ(engine::AssetBundle::OpenedPaths(),
                  (std::vector<std::string>{bundlePath("ui/base.bytes"), bundlePath("ui/extra.bytes"),
                                            bundlePath("ui/panel.bytes")}));
        EXPECT_EQ(asset->RefCount(), 1);
        ASSERT_TRUE(Cached("ui/panel.bytes"));
        EXPECT_EQ(Cached("ui/panel.bytes")->RefCount(), 1) << "held by the asset loader";
        EXPECT_EQ(Cached("ui/base.bytes")->RefCount(), 1) << "held by the panel's bundle loader";
        EXPECT_EQ(Cached("ui/extra.bytes")->RefCount(), 1);

        // Keeps the bundle loader reachable, so its count can be read after the asset loader has
        // let go of it.
        const auto panel = Cached("ui/panel.bytes");
        asset->Release(true);
        EXPECT_TRUE(asset->IsDisposed());
        EXPECT_TRUE(text->IsDestroyed()) << "a text asset is unloaded with its loader";
        EXPECT_EQ(panel->RefCount(), 0);
        // At 0 references the panel's bundle loader waits among the unused ones. It is not
        // disposed yet, and so it still holds its dependencies.
        EXPECT_EQ(AbstractLoader::UnusedABLoaderCount(), 1u);
        // The count is already 0. A second release must not go below that, or pass down to the
        // dependencies and release them twice.
        panel->Release();
        EXPECT_EQ(Cached("ui/base.bytes")->RefCount(), 1) << "an extra release of the bundle changes nothing";
        // Clears the cached loaders, so the second mode has to open the bundles again.
        ResModule::Reset();
    }
}

TEST_F(BundleLoaders, SyncLoadTakesOverTheBundleOfAnAsyncLoadInFlight) {
    Install(source);
    // The request needs three frames and only one is run before the synchronous load starts, so
    // the two overlap.
    engine::AsyncOperation::framesToComplete = 3;
    engine::AssetBundle::ResetOpenCounts();
    CallbackLog log;
    auto async = AssetBundleLoader::Loader("ui/base.bytes", LoaderMode::Async);
    async->AddCallback(log.Record("async"));
    async->Start();
    Frames(1);
    auto sync = AssetBundleLoader::Loader("ui/base.bytes", LoaderMode::Sync);
    // A loader still working asynchronously cannot serve a caller that needs the result at once,
    // so a second loader is made for the same url.
    ASSERT_NE(sync, async);
    sync->Start();
    ASSERT_TRUE(sync->IsSuccess());
    EXPECT_EQ(sync->GetPool(), Pool::Cache);
    // The synchronous loader finishes the request already running. Opening the file a second time
    // would show here as 2.
    EXPECT_EQ(engine::AssetBundle::OpenCount(bundlePath("ui/base.bytes")), 1);

    Await(async);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_TRUE(log.calls[0].success);
    // The waiting caller gets the very object that the synchronous loader holds.
    EXPECT_EQ(log.calls[0].result, sync->ResultObject());
    EXPECT_TRUE(async->IsAbandon());
    EXPECT_FALSE(sync->Bundle()->IsDestroyed()) << "the abandoned loader does not unload the shared bundle";
    EXPECT_EQ(engine::AssetBundle::OpenCount(bundlePath("ui/base.bytes")), 1);
    // One reference belongs to the synchronous caller and one to the asynchronous caller, who was
    // moved over to this loader. That is why releasing the abandoned loader below lowers the count
    // here to 1.
    EXPECT_EQ(sync->RefCount(), 2);
    async->Release();
    EXPECT_EQ(sync->RefCount(), 1);
}

TEST_F(BundleLoaders, AsyncLoadFindsABundleAlreadyCached) {
    Install(source);
    engine::AssetBundle::ResetOpenCounts();
    auto sync = AssetBundleLoader::Loader("ui/base.bytes", LoaderMode::Sync);
    sync->Start();
    auto later = AssetBundleLoader::Loader("ui/base.bytes", LoaderMode::Async);
    EXPECT_EQ(later, sync) << "a finished loader is shared by both modes";
    // The second request did not open the file again.
    EXPECT_EQ(engine::AssetBundle::OpenCount(), 1);
}

struct Damage {
    const char* name;
    // A plain function pointer is enough, because the lambdas assigned to it capture nothing.
    void (*apply)(const fs::path& file);
    bool listedDigestMatchesDamage;  // version.json rewritten with the damaged file's digest
    // Whether the load must leave a marker for a new download of the bundle.
    bool marked;
};

// The damage is done to a dependency, not to the panel itself, so the failure has to travel up
// from ui/base.bytes to the asset loader.
TEST_F(BundleLoaders, DamagedBundleFailsAndIsMarkedForDownload) {
    // Cuts three bytes off the end, which changes the size as well as the digest.
    const auto truncate = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 3); };
    const auto flip = [](const fs::path& file) {
        std::string bytes = readText(file);
        // Flips one bit in the middle of the file. The size stays the same, so only the content
        // gives the damage away.
        bytes[bytes.size() / 2] ^= 0x01;
        writeText(file, bytes);
    };
    const std::vector<Damage> cases = {
        {"truncated", truncate, false, true},
        {"byte flipped", flip, false, true},
        {"listed digest is the damaged file's", flip, true, false},
    };
    for (const Damage& c : cases) {
        for (const LoaderMode mode : {LoaderMode::Sync, LoaderMode::Async}) {
            SCOPED_TRACE(std::string(c.name) + (mode == LoaderMode::Sync ? " sync" : " async"));
            // Installing again replaces the file damaged by the previous pass.
            Install(source);
            const fs::path file = bundlePath("ui/base.bytes");
            // Taken before the damage, since this is the digest the marker and the log must name.
            const std::string intactMd5 = VQRUtils::CalcMD5(file.string());
            c.apply(file);
            const std::string damagedMd5 = VQRUtils::CalcMD5(file.string());
            // With the list changed, the file on disk is the one the list asks for. Fetching it
            // again by that digest would bring nothing new, so no marker is expected.
            if (c.listedDigestMatchesDamage) {
                const fs::path list = dataRes() / "version.json";
                std::string text = readText(list);
                text.replace(text.find(intactMd5), intactMd5.size(), damagedMd5);
                writeText(list, text);
            }
            testsupport::EngineLogCapture log;
            CallbackLog calls;
            auto loader = AssetLoader::Loader("ui/panel/panel", &AssetType::TextAsset, mode);
            loader->AddCallback(calls.Record("panel"));
            loader->Start();
            if (mode == LoaderMode::Async) Await(loader);
            ASSERT_EQ(calls.calls.size(), 1u);
            EXPECT_FALSE(calls.calls[0].success);
            EXPECT_EQ(calls.calls[0].result, nullptr);
            EXPECT_TRUE(logged(log, "cannot open '" + file.string() + "'"));

            const std::string key = std::string(VQRDef::LazyWebDownloadPrefix) + "ui/base.bytes";
            EXPECT_EQ(engine::PlayerPrefs::HasKey(key), c.marked);
            if (c.marked) {
                const auto marker = nlohmann::json::parse(engine::PlayerPrefs::GetString(key));
                EXPECT_EQ(marker.at("path"), "ui/base.bytes");
                EXPECT_EQ(marker.at("md5"), intactMd5);
                // A marker made after a failed load is the plain entry, without a version field.
                EXPECT_FALSE(marker.contains("version"));
                EXPECT_TRUE(logged(log, "Error: load ab failed. url: ui/base.bytes true md5: " + intactMd5 +
                                            " failed md5: " + damagedMd5));
            }
            // Passes both when ui/extra.bytes was never loaded and when its loader is cached
            // without references; only a reference still held is an error.
            EXPECT_FALSE(Cached("ui/extra.bytes") && Cached("ui/extra.bytes")->RefCount() > 0)
                << "the dependency that loaded is released again";
            // The marker has to go before the next pass. Otherwise it would satisfy the check
            // there, or break the row that expects none.
            engine::PlayerPrefs::DeleteAll();
            ResModule::Reset();
        }
    }
}

TEST_F(BundleLoaders, DependencyCycleFailsTheLoadInBothModes) {
    packfixture::SourceFolder cyclic = Source();
    // a and b need each other, c leads into that cycle without belonging to it, and self names
    // itself. All four must be detected.
    cyclic.TextBundle("ui/a.bytes", {"ui/b.bytes"}).TextBundle("ui/b.bytes", {"ui/a.bytes"});
    cyclic.TextBundle("ui/c.bytes", {"ui/a.bytes"}).TextBundle("ui/self.bytes", {"ui/self.bytes"});
    Install(cyclic);
    engine::AssetBundle::ResetOpenCounts();
    for (const char* url : {"ui/a.bytes", "ui/b.bytes", "ui/c.bytes", "ui/self.bytes"}) {
        for (const LoaderMode mode : {LoaderMode::Sync, LoaderMode::Async}) {
            SCOPED_TRACE(std::string(url) + (mode == LoaderMode::Sync ? " sync" : " async"));
            testsupport::EngineLogCapture log;
            auto loader = AssetBundleLoader::Loader(url, mode);
            loader->Start();
            if (mode == LoaderMode::Async) Await(loader);
            EXPECT_TRUE(loader->IsError());
            EXPECT_TRUE(logged(log, "depends on itself"));
            // The cycle is noticed before any bundle is opened, so there is nothing to unload.
            EXPECT_EQ(engine::AssetBundle::OpenCount(), 0);
        }
    }
}

TEST_F(BundleLoaders, LoadersBeforeTheManifestFailCleanly) {
    // Puts the files in place without loading the manifest, which Install would do.
    source.PackInto(dataRes());
    for (const LoaderMode mode : {LoaderMode::Sync, LoaderMode::Async}) {
        testsupport::EngineLogCapture log;
        CallbackLog calls;
        auto loader = AssetLoader::Loader("ui/panel/panel", &AssetType::TextAsset, mode);
        loader->AddCallback(calls.Record("x"));
        loader->Start();
        if (mode == LoaderMode::Async) Await(loader);
        ASSERT_EQ(calls.calls.size(), 1u);
        EXPECT_FALSE(calls.calls[0].success);
        EXPECT_TRUE(logged(log, "The manifest is not loaded, cannot load [ui/panel.bytes]."));
        EXPECT_EQ(engine::AssetBundle::OpenCount(), 0);
    }
    // No reset comes before this, so the failed loaders from the loop must not be handed out again
    // to the load below.
    EXPECT_TRUE(AssetBundleLoader::LoadManifest(false));
    EXPECT_TRUE(LoadPanel(LoaderMode::Sync)->IsSuccess()) << "a new loader after the manifest loads";
}

TEST_F(BundleLoaders, MissingManifestFailsItsLoadAndForgetsTheOldOne) {
    Install(source);
    // Makes sure there is an old manifest to forget; without it the last check would prove
    // nothing.
    ASSERT_TRUE(AssetBundleLoader::Manifest());
    ResModule::Reset();
    // The manifest is stored in a file named after the platform, next to the bundles.
    fs::remove(dataRes() / "Android");
    testsupport::EngineLogCapture log;
    EXPECT_FALSE(AssetBundleLoader::ReloadManifest());
    EXPECT_TRUE(logged(log, "res info is null."));
    EXPECT_TRUE(logged(log, "Load Manifest Failed"));
    // After a failed reload the old manifest is dropped. Keeping it would let loads go on with a
    // list that no longer matches the files.
    EXPECT_EQ(AssetBundleLoader::Manifest(), nullptr);
}

TEST_F(BundleLoaders, ManifestLoadsAsynchronouslyToo) {
    source.PackInto(dataRes());
    auto loader = AssetBundleManifestLoader::Loader("Android", LoaderMode::Async);
    loader->Start();
    // Start alone must not finish an asynchronous load.
    EXPECT_FALSE(loader->IsCompleted());
    Await(loader);
    ASSERT_TRUE(loader->Res());
    EXPECT_EQ(loader->Res()->GetDirectDependencies("ui/panel.bytes"),
              (std::vector<std::string>{"ui/base.bytes", "ui/extra.bytes"}));
}

TEST_F(BundleLoaders, DisposalUnloadsSmallAssetsButNotTemplates) {
    source.File("tex/a.rgba", "aaaa").File("tex/b.rgba", "bbbb").File("tex/hero.prefab", "{}");
    source.Bundle({{"url", "ui/tex.bytes"},
                   {"assets",
                    {{{"file", "tex/a.rgba"}, {"type", "Texture2D"}, {"width", 1}, {"height", 1}},
                     {{"file", "tex/b.rgba"}, {"type", "Texture2D"}, {"width", 1}, {"height", 1}},
                     {{"file", "tex/hero.prefab"}, {"type", "GameObject"}}}}});
    Install(source);
    // Naming one asset loads everything of the requested type from its bundle. That gives the two
    // textures; the prefab is left out because it is a GameObject.
    auto all = AssetsLoader::Loader("ui/tex/a", &AssetType::Texture, LoaderMode::Sync);
    all->Start();
    auto array = std::dynamic_pointer_cast<engine::AssetArray>(all->ResultObject());
    ASSERT_TRUE(array);
    EXPECT_EQ(&array->elementType(), &AssetType::Texture);
    ASSERT_EQ(array->items().size(), 2u);
    auto hero = AssetLoader::Loader("ui/tex/hero", &AssetType::GameObject, LoaderMode::Async);
    hero->Start();
    Await(hero);
    ASSERT_TRUE(hero->IsSuccess());
    // Keeps the asset object itself, so its state can be read after the loader is gone.
    const auto heroAsset = std::dynamic_pointer_cast<engine::Asset>(hero->ResultObject());

    all->Release(true);
    hero->Release(true);
    for (const auto& texture : array->items()) EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_FALSE(heroAsset->IsDestroyed()) << "a template goes with its bundle, not with its loader";
    // Both loaders shared one bundle loader, and both references have been returned.
    EXPECT_EQ(Cached("ui/tex.bytes")->RefCount(), 0);
}

TEST_F(BundleLoaders, BundlesInsideTheAppPackageLoadThroughTheirJarPath) {
    // The bundles are packed into a side folder first, because their files have to be copied into
    // the package one by one.
    const fs::path staged = dir.path() / "staged";
    source.PackInto(staged);
    testsupport::PackageBuilder package;
    for (const auto& entry : fs::recursive_directory_iterator(staged)) {
        if (!entry.is_regular_file()) continue;
        package.Add("assets/Bundles/Android/" + fs::relative(entry.path(), staged).generic_string(),
                    readText(entry.path()));
    }
    package.WriteZip(dir.path() / "app.apk");
    // True reads the manifest from the app package; the test without a manifest passes false for
    // the data folder.
    ASSERT_TRUE(AssetBundleLoader::LoadManifest(true));
    engine::AssetBundle::ResetOpenCounts();
    ASSERT_TRUE(LoadPanel(LoaderMode::Async)->IsSuccess());
    ASSERT_EQ(engine::AssetBundle::OpenedPaths().size(), 3u);
    // The panel is opened last, after its two dependencies, so its path is at index 2. The part
    // after the exclamation mark is the entry's name inside the package.
    EXPECT_EQ(engine::AssetBundle::OpenedPaths()[2],
              "jar:file://" + (dir.path() / "app.apk").string() + "!/assets/Bundles/Android/ui/panel.bytes");
}

TEST_F(BundleLoaders, ResetParksBundleRequestsStillRunning) {
    Install(source);
    // Five frames keep the request running when the reset comes, as no frame has passed by then.
    engine::AsyncOperation::framesToComplete = 5;
    auto loader = AssetBundleLoader::Loader("ui/base.bytes", LoaderMode::Async);
    loader->Start();
    ResModule::Reset();
    // A running request cannot be unloaded yet, so the reset puts it on a list together with its
    // path instead of dropping it.
    ASSERT_EQ(ResModule::specialClearAB().size(), 1u);
    EXPECT_EQ(ResModule::specialClearABLogPath()[0], bundlePath("ui/base.bytes"));
    // The clean-up below empties the list, so the request is kept here to look at its bundle
    // afterwards.
    auto request = ResModule::specialClearAB()[0];
    // Six frames exceed the five the request needs. It has finished by now, although its loader
    // never will.
    Frames(6);
    EXPECT_FALSE(loader->IsCompleted()) << "the reset stopped the load";
    EXPECT_EQ(ResModule::ClearSpecialLoadFailAB(), "succ");
    EXPECT_TRUE(ResModule::specialClearAB().empty());
    ASSERT_TRUE(request->assetBundle());
    EXPECT_TRUE(request->assetBundle()->IsDestroyed()) << "a parked request that finished is unloaded";
}

}  // namespace
