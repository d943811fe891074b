/*
 * Tests preloading of bundles through ResModule: named groups, the list from the configuration and
 * the synchronous form. Loads take a set number of frames, so a test can step in while they run,
 * by asking for the same group again, releasing it or resetting the module. Results are read from
 * recorded delegate calls, the reference counts of cached loaders and the number of times a bundle
 * was opened. Tests that loop over cases restart the module after each one, so that no loader
 * carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VQRConf.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AsyncOperation.h"
#include "resources/binders/ResCache.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/LoaderFixture.h"

namespace {

using engine::AssetType;

// Records every (success, object, loader) a load delegate receives.
struct DelegateLog {
    struct Call {
        bool success;
        std::shared_ptr<engine::Object> obj;
        std::shared_ptr<AbstractLoader> loader;
    };
    // The returned delegate keeps a pointer to this log, so the log must outlive any load that may
    // still call it.
    LoadDelegate Record() {
        return [this](bool success, const std::shared_ptr<engine::Object>& obj,
                      const std::shared_ptr<AbstractLoader>& loader) { calls.push_back({success, obj, loader}); };
    }
    std::vector<Call> calls;
};

// Three independent bundles and a panel that needs two of them; loads take two frames.
class Preloads : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        packfixture::SourceFolder source = Source();
        source.TextBundle("ui/base.bytes").TextBundle("ui/extra.bytes").TextBundle("ui/icons.bytes");
        source.TextBundle("ui/panel.bytes", {"ui/base.bytes", "ui/extra.bytes"});
        Install(source);
        // Cleared after the installation, so later counts cover only what the test itself opens.
        engine::AssetBundle::ResetOpenCounts();
        engine::AsyncOperation::framesToComplete = 2;
    }
    std::shared_ptr<AssetBundleLoader> Cached(const std::string& url) {
        return AbstractLoader::GetCacheLoader<AssetBundleLoader>(url, &AssetType::AssetBundle);
    }
    // Gives -1 when no loader is cached, which keeps that case apart from a cached loader with no
    // references.
    int Refs(const std::string& url) {
        const auto loader = Cached(url);
        return loader ? loader->RefCount() : -1;
    }
    // A reset forgets the manifest; the start-up loads it again before anything loads.
    void Restart() {
        ResModule::Reset();
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(AssetBundleLoader::LoadManifest(true));
        engine::AssetBundle::ResetOpenCounts();
    }
    // Runs frames until enough calls are recorded, but gives up after 40 and reports nothing.
    // Callers must check the number of calls themselves.
    void FramesUntil(const DelegateLog& log, std::size_t calls) {
        for (int i = 0; i < 40 && log.calls.size() < calls; ++i) Frames(1);
    }

    const std::vector<std::string> three = {"ui/base.bytes", "ui/extra.bytes", "ui/icons.bytes"};
};

struct GroupCase {
    const char* name;
    std::vector<std::string> urls;
    bool success;
    // The expected loaders in the order in which the group holds them, compared element by
    // element.
    std::vector<std::string> held;
};

TEST_F(Preloads, GroupHoldsEachLoadedBundleOnceAndCallsBackOnce) {
    const std::vector<GroupCase> cases = {
        {"three bundles", three, true, three},
        {"duplicates skipped", {"ui/base.bytes", "ui/extra.bytes", "ui/base.bytes", "ui/icons.bytes"}, true, three},
        {"one missing", {"ui/base.bytes", "ui/none.bytes", "ui/icons.bytes"}, false, {"ui/base.bytes", "ui/icons.bytes"}},
        {"an empty url", {"ui/base.bytes", "", "ui/icons.bytes"}, false, {"ui/base.bytes", "ui/icons.bytes"}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        DelegateLog log;
        module->PreloadABsAsync("battle", c.urls, log.Record());
        EXPECT_TRUE(module->HasPreloadGroup("battle")) << "registered at once";
        // The group exists as soon as the call returns, but the delegate must wait for later
        // frames.
        EXPECT_TRUE(log.calls.empty());
        FramesUntil(log, 1);
        // Extra frames, so that a delegate called twice would be caught by the exact count.
        Frames(3);
        ASSERT_EQ(log.calls.size(), 1u);
        EXPECT_EQ(log.calls[0].success, c.success);
        EXPECT_EQ(log.calls[0].obj, nullptr);
        EXPECT_EQ(log.calls[0].loader, nullptr);

        std::vector<std::string> held;
        for (const auto& loader : module->PreloadGroupLoaders("battle")) held.push_back(loader->Url());
        // A missing bundle or an empty url makes the group report failure but adds no loader. With
        // base listed twice, the group still holds it once.
        EXPECT_EQ(held, c.held);
        for (const std::string& url : c.held) {
            EXPECT_EQ(Refs(url), 1) << url;
            EXPECT_EQ(engine::AssetBundle::OpenCount(bundlePath(url)), 1) << url;
        }

        // Capturing starts only now, because the rows with a missing bundle or an empty url may
        // already have logged errors while loading.
        testsupport::EngineLogCapture errors;
        module->ReleasePreloadLoaders("battle");
        // The second release is deliberate: it must find no group, change no count and log no
        // error.
        module->ReleasePreloadLoaders("battle");
        EXPECT_FALSE(module->HasPreloadGroup("battle"));
        for (const std::string& url : c.held) EXPECT_EQ(Refs(url), 0) << url;
        EXPECT_EQ(errors.count(engine::LogType::Error), 0u) << "no loader released twice";
        Restart();
    }
}

TEST_F(Preloads, SecondRequestForARunningGroupStartsNothing) {
    DelegateLog first;
    DelegateLog second;
    module->PreloadABsAsync("g", three, first.Record());
    Frames(1);
    // The group name alone decides. This request lists another bundle, but "g" is already running,
    // so the panel is never loaded and the second delegate is never called.
    module->PreloadABsAsync("g", {"ui/panel.bytes"}, second.Record());
    FramesUntil(first, 1);
    Frames(3);
    ASSERT_EQ(first.calls.size(), 1u);
    EXPECT_TRUE(second.calls.empty());
    EXPECT_EQ(Cached("ui/panel.bytes"), nullptr);
    for (const std::string& url : three) EXPECT_EQ(Refs(url), 1) << url;
    module->ReleasePreloadLoaders("g");
    for (const std::string& url : three) EXPECT_EQ(Refs(url), 0) << url;
}

TEST_F(Preloads, GroupReleasedWhileLoadingGivesBackItsReferencesAndLeavesANewGroupAlone) {
    DelegateLog old;
    DelegateLog renewed;
    module->PreloadABsAsync("g", three, old.Record());
    Frames(1);
    // Released after one frame while loads need two, so the old task is still under way when a new
    // group takes the same name.
    module->ReleasePreloadLoaders("g");
    EXPECT_FALSE(module->HasPreloadGroup("g"));
    module->PreloadABsAsync("g", three, renewed.Record());
    FramesUntil(renewed, 1);
    // The old delegate may or may not be called. This only gives the old task up to 40 frames to
    // finish, so that any late effect on the new group would show.
    FramesUntil(old, 1);
    Frames(3);
    ASSERT_EQ(renewed.calls.size(), 1u);
    EXPECT_TRUE(renewed.calls[0].success);
    EXPECT_EQ(module->PreloadGroupLoaders("g").size(), 3u) << "the old task adds nothing to the new group";
    for (const std::string& url : three) EXPECT_EQ(Refs(url), 1) << url << ": only the new group's reference";
    testsupport::EngineLogCapture errors;
    module->ReleasePreloadLoaders("g");
    for (const std::string& url : three) EXPECT_EQ(Refs(url), 0) << url;
    EXPECT_EQ(errors.count(engine::LogType::Error), 0u);
}

TEST_F(Preloads, ConfiguredPreloadStartsBundlesApartAndAlwaysReportsTrue) {
    VQRConf::InitConfig(R"({"preload_abs": ["ui/base.bytes", "ui/none.bytes", "ui/icons.bytes"]})");
    DelegateLog log;
    module->PreloadABsAsync(log.Record());
    // The first loader is created inside the call itself. Two frames of 0.06 s follow: at 0.06 s
    // the next bundle still waits, and at 0.12 s the 0.1 s pause is over.
    EXPECT_EQ(module->PreloadLoaders().size(), 1u) << "the next one waits 0.1 s";
    Frames(1, 0.06f);
    EXPECT_EQ(module->PreloadLoaders().size(), 1u);
    Frames(1, 0.06f);
    EXPECT_EQ(module->PreloadLoaders().size(), 2u);
    FramesUntil(log, 1);
    Frames(3);
    // All three loaders are kept, including the one for the missing bundle. A named group would
    // drop that one.
    ASSERT_EQ(module->PreloadLoaders().size(), 3u);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_TRUE(log.calls[0].success) << "a failed bundle is not reported";
    for (const auto& loader : module->PreloadLoaders()) EXPECT_TRUE(loader->IsCompleted()) << loader->Url();
    EXPECT_EQ(Refs("ui/base.bytes"), 1);
    EXPECT_EQ(Refs("ui/icons.bytes"), 1);
    // One frame of 700 s lets clean-up run. The base bundle survives because the preload still
    // holds its reference.
    Frames(1, 700);
    EXPECT_FALSE(Cached("ui/base.bytes")->IsDisposed()) << "held for the whole run, through the clean-up";
}

TEST_F(Preloads, AnEmptyConfiguredEntryIsALoggedFailureOfThatEntryAlone) {
    VQRConf::InitConfig(R"({"preload_abs": ["", "ui/base.bytes"]})");
    testsupport::EngineLogCapture errors;
    DelegateLog log;
    module->PreloadABsAsync(log.Record());
    FramesUntil(log, 1);
    // The frame of 0.2 s is longer than the 0.1 s pause between entries. If the delegate has
    // already been called, the wait after it runs no frames.
    Frames(1, 0.2f);
    FramesUntil(log, 1);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_TRUE(log.calls[0].success);
    // The empty entry creates no loader, unlike a missing bundle, and the result reported is still
    // true.
    ASSERT_EQ(module->PreloadLoaders().size(), 1u);
    EXPECT_EQ(module->PreloadLoaders()[0]->Url(), "ui/base.bytes");
    EXPECT_EQ(Refs("ui/base.bytes"), 1);
    EXPECT_EQ(errors.count(engine::LogType::Error), 1u);
}

TEST_F(Preloads, AnEmptyUrlFromAScriptFailsItsGroupWithoutStoppingIt) {
    testsupport::EngineLogCapture errors;
    DelegateLog log;
    // The call goes through ResCache but ends up in the same module, so the group is released
    // there by its name. Here the empty url makes the result false, unlike in the configured list.
    ResCache::PreloadABs("from a script", {"", "ui/base.bytes"}, log.Record());
    FramesUntil(log, 1);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_FALSE(log.calls[0].success);
    EXPECT_EQ(Refs("ui/base.bytes"), 1) << "the other entry is held";
    EXPECT_GE(errors.count(engine::LogType::Error), 1u);
    module->ReleasePreloadLoaders("from a script");
}

struct SyncCase {
    const char* name;
    std::vector<std::string> urls;
    bool success;
};

TEST_F(Preloads, SyncPreloadReportsWhetherEveryBundleLoaded) {
    const std::vector<SyncCase> cases = {
        {"all present", {"ui/base.bytes", "ui/icons.bytes", "ui/base.bytes"}, true},
        {"one missing", {"ui/base.bytes", "ui/none.bytes"}, false},
        {"an empty url", {"", "ui/base.bytes"}, false},
        {"none", {}, true},
    };
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.name);
        DelegateLog log;
        module->PreloadABsSync(c.urls, log.Record());
        // No frame has run, so the delegate must have been called inside PreloadABsSync.
        ASSERT_EQ(log.calls.size(), 1u) << "called before returning";
        EXPECT_EQ(log.calls[0].success, c.success);
        // With an empty list nothing was loaded, so there is no cached loader to check. In the
        // other rows base is held once, even where it is listed twice or follows an empty url.
        if (!c.urls.empty()) {
            EXPECT_EQ(Refs("ui/base.bytes"), 1) << "one reference per distinct bundle";
        }
        Restart();
    }
}

TEST_F(Preloads, ResetDuringPreloadsStopsThemAndParksTheirRequests) {
    VQRConf::InitConfig(R"({"preload_abs": ["ui/icons.bytes"]})");
    // Five frames per load, with only one run before the reset, keep all the requests in flight.
    engine::AsyncOperation::framesToComplete = 5;
    DelegateLog configured;
    DelegateLog group;
    module->PreloadABsAsync(configured.Record());
    module->PreloadABsAsync("g", {"ui/base.bytes", "ui/extra.bytes"}, group.Record());
    Frames(1);
    const auto base = AssetBundleLoader::Loader("ui/base.bytes", LoaderMode::Async);
    base->Release();

    testsupport::EngineLogCapture errors;
    ResModule::Reset();
    EXPECT_FALSE(module->HasPreloadGroup("g"));
    EXPECT_TRUE(module->PreloadLoaders().empty());
    // One request for icons from the configured list plus base and extra from the group makes
    // three.
    EXPECT_EQ(ResModule::specialClearAB().size(), 3u) << "every bundle request in flight is parked";
    // Ten frames are more than the five a load needs. The parked requests could finish in that
    // time, and still no delegate may be called.
    Frames(10);
    EXPECT_TRUE(configured.calls.empty());
    EXPECT_TRUE(group.calls.empty());
    module->ReleasePreloadLoaders("g");
    EXPECT_EQ(errors.count(engine::LogType::Error), 0u) << "nothing released after the reset";
    EXPECT_EQ(ResModule::specialClearAB().size(), 3u) << "kept until the scripts clear them";
    // A copy of the pointer is taken first, because clearing empties the list and the request is
    // examined afterwards.
    const auto request = ResModule::specialClearAB()[0];
    EXPECT_EQ(ResModule::ClearSpecialLoadFailAB(), "succ");
    EXPECT_TRUE(ResModule::specialClearAB().empty());
    ASSERT_TRUE(request->assetBundle());
    EXPECT_TRUE(request->assetBundle()->IsDestroyed());

    DelegateLog again;
    engine::AsyncOperation::framesToComplete = 1;
    // The reset dropped the manifest, so it has to be loaded before the group can start again.
    ASSERT_TRUE(AssetBundleLoader::LoadManifest(true));
    module->PreloadABsAsync("g", {"ui/base.bytes"}, again.Record());
    FramesUntil(again, 1);
    ASSERT_EQ(again.calls.size(), 1u) << "a forgotten group can start anew";
    EXPECT_TRUE(again.calls[0].success);
}

TEST_F(Preloads, BundleUrlListsKeepTheFirstOccurrence) {
    VQRConf::InitConfig(R"({"ab_dirs": ["ui"]})");
    // ui/panel/a and ui/panel/c both map to ui/panel.bytes, so three paths give two bundles.
    EXPECT_EQ(ResModule::GetABUrls({"ui/panel/a", "ui/base/b", "ui/panel/c"}, false),
              (std::vector<std::string>{"ui/panel.bytes", "ui/base.bytes"}));
    // The bundle comes first and its dependencies follow in the order in which they were declared.
    EXPECT_EQ(ResModule::GetAllABUrl("ui/panel/a", false),
              (std::vector<std::string>{"ui/panel.bytes", "ui/base.bytes", "ui/extra.bytes"}));
    EXPECT_EQ(ResModule::GetAllABUrl("ui/icons.bytes", true), (std::vector<std::string>{"ui/icons.bytes"}));
    // Extra is listed first by itself, so when panel brings in base and extra, only base is added.
    EXPECT_EQ(ResModule::GetAllABUrls({"ui/extra.bytes", "ui/panel.bytes", "ui/icons.bytes"}, true),
              (std::vector<std::string>{"ui/extra.bytes", "ui/panel.bytes", "ui/base.bytes", "ui/icons.bytes"}));
}

}  // namespace
