/*
 * Checks the loader registry: sharing, reference counts, abandoned and failed loads, and the
 * clean-up of unused loaders. Fake loaders make their results in memory, so a test controls when a
 * load ends and whether it succeeds. Loader finds or creates a loader and takes a reference, Start
 * runs Load or LoadAsync, both end in OnFinish, and Release gives the reference back.
 * FakeLoader::loads is static and carries over between tests in one process, so the exact check on
 * it needs it to be 0 beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VQRConf.h"
#include "engine/bundle/Asset.h"
#include "engine/services/Debug.h"
#include "engine/services/SystemInfo.h"
#include "resources/loaders/AbstractLoader.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/LoaderFixture.h"

namespace {

using loaderfixture::CallbackLog;
using Ptr = std::shared_ptr<AbstractLoader>;

// A loader of a text object named after its url; urls starting with "fail:" fail. The
// asynchronous load finishes on the next frame.
class FakeLoader : public AbstractLoader {
public:
    std::string_view ClassName() const override { return "FakeLoader"; }
    static std::shared_ptr<FakeLoader> Loader(const std::string& url, LoaderMode mode) {
        return AutoNew<FakeLoader>(url, &engine::AssetType::TextAsset, mode);
    }
    inline static int loads = 0;

protected:
    void Load() override { OnFinish(Make()); }
    void LoadAsync() override { StartFrameTask(Run(std::static_pointer_cast<FakeLoader>(shared_from_this()))); }
    // Counts before the url is checked, so failed loads are counted too. A null result is what
    // makes OnFinish report failure.
    Result Make() {
        ++loads;
        if (Url().starts_with("fail:")) return nullptr;
        return std::make_shared<engine::TextAsset>(Url(), std::vector<std::uint8_t>{});
    }
    // Static, with the loader passed by value: the coroutine frame holds its own shared pointer,
    // so the loader stays alive while suspended even if everyone else drops it.
    static engine::Routine Run(std::shared_ptr<FakeLoader> self) {
        co_await engine::NextFrame{};
        self->OnFinish(self->Make());
    }
};

// Differs from its base in IsBundleLoader and the asset type, which put it under the separate
// unused count and threshold for bundles.
class FakeBundleLoader : public FakeLoader {
public:
    std::string_view ClassName() const override { return "FakeBundleLoader"; }
    bool IsBundleLoader() const override { return true; }
    static std::shared_ptr<FakeBundleLoader> Loader(const std::string& url, LoaderMode mode) {
        return AutoNew<FakeBundleLoader>(url, &engine::AssetType::AssetBundle, mode);
    }
};

// Loads and releases, leaving the loader unused.
template <class L>
std::shared_ptr<L> unused(const std::string& url) {
    // Loader takes the one reference and the synchronous Start completes the load, so Release
    // brings the count from 1 to 0. The shared pointer returned keeps the object alive but is not
    // a counted reference.
    auto loader = L::Loader(url, LoaderMode::Sync);
    loader->Start();
    loader->Release();
    return loader;
}

class LoaderRegistry : public loaderfixture::LoaderTest {};

TEST_F(LoaderRegistry, TwoAsyncRequestsShareOneLoaderAndCallBackOnceInOrder) {
    CallbackLog log;
    auto first = FakeLoader::Loader("a", LoaderMode::Async);
    first->AddCallback(log.Record("first"));
    first->Start();
    auto second = FakeLoader::Loader("a", LoaderMode::Async);
    ASSERT_EQ(second, first);
    second->AddCallback(log.Record("second"));
    second->Start();
    // Each Loader call takes a reference, even when it returns an existing loader.
    EXPECT_EQ(first->RefCount(), 2);
    // Nothing is called back within Start: the load ends on a later frame.
    EXPECT_TRUE(log.calls.empty());
    Frames(3);
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[0].name, "first");
    EXPECT_EQ(log.calls[1].name, "second");
    EXPECT_TRUE(log.calls[0].success && log.calls[1].success);
    EXPECT_EQ(log.calls[0].result, first->ResultObject());
    EXPECT_EQ(FakeLoader::loads, 1) << "the second Start does nothing";
    EXPECT_EQ(first->GetPool(), Pool::Cache);
    EXPECT_EQ(FakeLoader::Loader("a", LoaderMode::Sync), first) << "a finished loader serves both modes";

    first->AddCallback(log.Record("late"));
    Frames(1);
    EXPECT_EQ(log.calls.size(), 2u) << "a callback on a finished loader waits for the next Start";
    // The late callback is delivered inside Start itself, without another frame, because the
    // result is already there.
    first->Start();
    EXPECT_EQ(log.calls.size(), 3u);
    FakeLoader::loads = 0;
}

// A synchronous request cannot wait for the load in flight, so two loaders exist for one url until
// the slower one finishes and finds the cache already taken.
TEST_F(LoaderRegistry, SyncLoadDuringAsyncLoadAbandonsTheLaterOne) {
    auto async = FakeLoader::Loader("a", LoaderMode::Async);
    CallbackLog log;
    async->AddCallback(log.Record("async"));
    async->Start();
    auto sync = FakeLoader::Loader("a", LoaderMode::Sync);
    ASSERT_NE(sync, async);
    sync->Start();
    EXPECT_EQ(sync->GetPool(), Pool::Cache);
    Frames(2);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_TRUE(async->IsAbandon());
    EXPECT_TRUE(async->IsDisposed());
    EXPECT_TRUE(log.calls[0].success) << "an abandoned loader reports success";
    // One reference from the synchronous request plus one moved from the abandoned loader makes 2.
    EXPECT_EQ(sync->RefCount(), 2) << "the abandoned loader's reference moved to the cached one";
    // The holder of the abandoned loader still releases through it, and the release is passed on
    // to the cached loader: 2 becomes 1.
    async->Release();
    EXPECT_EQ(sync->RefCount(), 1);
    // Capturing starts after the rightful release, so the single error counted below belongs to
    // the second one.
    testsupport::EngineLogCapture errors;
    async->Release();
    EXPECT_EQ(sync->RefCount(), 1) << "over-releasing the abandoned loader takes nothing from others";
    EXPECT_EQ(errors.count(engine::LogType::Error), 1u);
    FakeLoader::loads = 0;
}

TEST_F(LoaderRegistry, ReleaseAtZeroIsAnErrorAndChangesNothing) {
    auto loader = unused<FakeLoader>("a");
    testsupport::EngineLogCapture log;
    loader->Release();
    EXPECT_EQ(loader->RefCount(), 0);
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_NE(log.messages()[0].condition.find("RefCount is Less Than 0, Url is a"), std::string::npos);
    // Still 1: the refused release neither removes the loader from the unused list nor enters it
    // twice.
    EXPECT_EQ(AbstractLoader::UnusedLoaderCount(), 1u);
}

TEST_F(LoaderRegistry, EmptyUrlCreatesNothing) {
    testsupport::EngineLogCapture log;
    EXPECT_EQ(FakeLoader::Loader("", LoaderMode::Sync), nullptr);
    EXPECT_NE(log.messages().at(0).condition.find("url is null."), std::string::npos);
    EXPECT_TRUE(AbstractLoader::LoadersIn(Pool::Sync).empty());
}

TEST_F(LoaderRegistry, FailedLoadReportsFailureAndDisposesItself) {
    auto loader = FakeLoader::Loader("fail:a", LoaderMode::Sync);
    CallbackLog log;
    loader->AddCallback(log.Record("x"));
    loader->Start();
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_FALSE(log.calls[0].success);
    EXPECT_EQ(log.calls[0].result, nullptr);
    EXPECT_TRUE(loader->IsDisposed());
    EXPECT_EQ(FakeLoader::GetCacheLoader<FakeLoader>("fail:a", &engine::AssetType::TextAsset), nullptr);
    // The caller's matching Release is still accepted after the loader disposed itself, and must
    // not put it in the unused list.
    loader->Release();
    EXPECT_EQ(AbstractLoader::UnusedLoaderCount(), 0u);
    auto again = FakeLoader::Loader("fail:a", LoaderMode::Sync);
    // The test still holds the first loader, so its address cannot be reused and different
    // pointers do mean different loaders.
    EXPECT_NE(again, loader) << "a disposed loader is never reused";
    EXPECT_GT(again->UID(), loader->UID());
    FakeLoader::loads = 0;
}

TEST_F(LoaderRegistry, RevivedLoaderLeavesTheUnusedList) {
    auto loader = unused<FakeLoader>("a");
    ASSERT_EQ(AbstractLoader::UnusedLoaderCount(), 1u);
    // Asking for the loader again raises its count from 0 to 1 and takes it off the unused list,
    // so a clean-up can no longer dispose it.
    EXPECT_EQ(FakeLoader::Loader("a", LoaderMode::Sync), loader);
    EXPECT_EQ(AbstractLoader::UnusedLoaderCount(), 0u);
    loader->Release(true);
    EXPECT_TRUE(loader->IsDisposed()) << "Release(true) of the last reference disposes at once";
    EXPECT_EQ(AbstractLoader::UnusedLoaderCount(), 0u);
}

// The oldest unused loaders beyond the thresholds go, bundle loaders before asset loaders.
TEST_F(LoaderRegistry, CleanUpDisposesTheOldestBeyondTheThresholds) {
    engine::SystemInfo::systemMemorySize = 600;  // 50 asset loaders, 3 bundle loaders
    AbstractLoader::InitDisposeThreshold();
    // Shared: the registry's reset after the test still raises the events.
    const auto disposedLog = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& disposed = *disposedLog;
    const auto watch = [disposedLog](const Ptr& loader) {
        loader->DisposeEvent.Add([disposedLog, url = loader->Url()] { disposedLog->push_back(url); });
    };
    for (int i = 0; i < 53; ++i) watch(unused<FakeLoader>("asset" + std::to_string(i)));
    for (int i = 0; i < 5; ++i) watch(unused<FakeBundleLoader>("bundle" + std::to_string(i)));
    // The reference taken here is kept to the end of the test, which leaves 52 unused asset
    // loaders, asset1 to asset52.
    auto kept = FakeLoader::Loader("asset0", LoaderMode::Sync);  // revived: no longer the oldest
    AbstractLoader::DoGarbageCollect();
    // Two bundles go (5 unused, 3 allowed) and two assets (52 unused, 50 allowed). The oldest are
    // chosen, but within each group the newer of the two is disposed first, hence bundle1 before
    // bundle0.
    EXPECT_EQ(disposed, (std::vector<std::string>{"bundle1", "bundle0", "asset2", "asset1"}));
    EXPECT_EQ(AbstractLoader::UnusedLoaderCount(), 50u);
    EXPECT_EQ(AbstractLoader::UnusedABLoaderCount(), 3u);
    EXPECT_FALSE(kept->IsDisposed());
    // The log accumulates, so it is emptied to show what the second run alone disposes.
    disposed.clear();
    AbstractLoader::DoGarbageCollect();
    EXPECT_TRUE(disposed.empty()) << "at the thresholds nothing goes";
}

TEST_F(LoaderRegistry, CachedBundleStaysOutOfTheUnusedListUntilReleasedNow) {
    VQRConf::InitConfig(R"({"cache_abs": ["keep"]})");
    engine::SystemInfo::systemMemorySize = 600;
    AbstractLoader::InitDisposeThreshold();
    auto keep = unused<FakeBundleLoader>("keep");
    for (int i = 0; i < 6; ++i) unused<FakeBundleLoader>("bundle" + std::to_string(i));
    // Seven bundle loaders were released but 6 are counted: the one named in cache_abs is cached
    // without being listed as unused, which is why the forced collection below passes it by.
    EXPECT_EQ(AbstractLoader::UnusedABLoaderCount(), 6u);
    AbstractLoader::ForceGCCollect();
    EXPECT_FALSE(keep->IsDisposed());
    EXPECT_EQ(FakeBundleLoader::GetCacheLoader<FakeBundleLoader>("keep", &engine::AssetType::AssetBundle), keep);
    EXPECT_EQ(unused<FakeLoader>("keep")->RefCount(), 0) << "only bundle loaders are kept by name";
    EXPECT_EQ(AbstractLoader::UnusedLoaderCount(), 1u);

    auto again = FakeBundleLoader::Loader("keep", LoaderMode::Sync);
    ASSERT_EQ(again, keep);
    // An immediate release overrides the configured keeping: the count falls from 1 to 0 and the
    // loader is disposed.
    again->Release(true);
    EXPECT_TRUE(keep->IsDisposed());
}

// A device memory size and the unused-loader limits expected for it.
struct ThresholdRow {
    int memory;
    int assets;
    int bundles;
};

TEST_F(LoaderRegistry, ThresholdsFollowDeviceMemory) {
    // The limits before this test sets a memory size. The 15 for bundles appears in no row below,
    // so the rows can pass only after a new set-up.
    EXPECT_EQ(AbstractLoader::LoaderDisposeThreshold(), 100);
    EXPECT_EQ(AbstractLoader::ABLoaderDisposeThreshold(), 15);
    // The rows sit on both sides of each boundary: 1500 and up, 1050 to 1499, 512 to 1049, and 1
    // to 511. A size of 0 gets the same limits as the 1050 band, not those of the smallest
    // devices. Limits do not simply fall with memory: 511 allows 60 asset loaders where 512 allows
    // 50.
    const std::vector<ThresholdRow> rows = {
        {4096, 200, 30}, {1500, 200, 30}, {1499, 100, 10}, {1050, 100, 10}, {0, 100, 10},
        {1049, 50, 3},   {512, 50, 3},    {511, 60, 3},    {1, 60, 3},
    };
    for (const ThresholdRow& row : rows) {
        SCOPED_TRACE(row.memory);
        engine::SystemInfo::systemMemorySize = row.memory;
        // Uses up a UID before Run, so the UID of 1 expected below can only come from a restart of
        // the numbering. The memory size in the url keeps each row's loaders distinct.
        unused<FakeLoader>("a" + std::to_string(row.memory));
        ResModule::Run();
        EXPECT_EQ(AbstractLoader::LoaderDisposeThreshold(), row.assets);
        EXPECT_EQ(AbstractLoader::ABLoaderDisposeThreshold(), row.bundles);
        EXPECT_EQ(FakeLoader::Loader("new" + std::to_string(row.memory), LoaderMode::Sync)->UID(), 1u)
            << "UIDs restart after every threshold set-up";
    }
}

TEST_F(LoaderRegistry, CleanUpRunsOnTheFirstFrameThenEvery600Seconds) {
    engine::SystemInfo::systemMemorySize = 600;
    AbstractLoader::InitDisposeThreshold();
    // A frame's time step is capped at maximumDeltaTime; raising it lets the frames of 300 and 301
    // seconds below count in full.
    world.time().maximumDeltaTime = 1000;
    for (int i = 0; i < 4; ++i) unused<FakeBundleLoader>("first" + std::to_string(i));
    Frames(1);
    EXPECT_EQ(AbstractLoader::UnusedABLoaderCount(), 3u) << "the first frame runs the check";
    for (int i = 0; i < 4; ++i) unused<FakeBundleLoader>("later" + std::to_string(i));
    Frames(1, 300.0f);
    // The 3 survivors and 4 new ones make 7, and 300 seconds is too early for the next check.
    EXPECT_EQ(AbstractLoader::UnusedABLoaderCount(), 7u);
    // 300 and 301 seconds make 601, past the interval, so the list is cut back to 3.
    Frames(1, 301.0f);
    EXPECT_EQ(AbstractLoader::UnusedABLoaderCount(), 3u);
}

// Covers the three states a loader can be in at a reset: cached and referenced, cached and unused,
// and still loading.
TEST_F(LoaderRegistry, ReleaseAllEndsEveryLoader) {
    auto cached = FakeLoader::Loader("a", LoaderMode::Sync);
    cached->Start();
    auto idle = unused<FakeLoader>("b");
    auto inFlight = FakeLoader::Loader("c", LoaderMode::Async);
    inFlight->Start();
    ResModule::Reset();
    EXPECT_TRUE(cached->IsDisposed());
    EXPECT_TRUE(idle->IsDisposed());
    EXPECT_FALSE(inFlight->IsCompleted());
    EXPECT_EQ(AbstractLoader::UnusedLoaderCount(), 0u);
    Frames(3);
    EXPECT_FALSE(inFlight->IsCompleted()) << "the reset stopped its frame task";
    EXPECT_TRUE(AbstractLoader::LoadersIn(Pool::Cache).empty());
    FakeLoader::loads = 0;
}

TEST_F(LoaderRegistry, AsyncLoadWithoutTheResourceModuleFails) {
    engine::Object::Destroy(module->gameObject());
    // Destroy takes effect at the end of the frame, so the module's instance is gone only after
    // one has passed.
    Frames(1);
    ASSERT_EQ(ResModule::Instance(), nullptr);
    CallbackLog log;
    auto loader = FakeLoader::Loader("a", LoaderMode::Async);
    loader->AddCallback(log.Record("x"));
    testsupport::EngineLogCapture errors;
    loader->Start();
    // The failure arrives within Start: with no module to run the frame task, there is no later
    // frame on which it could be reported.
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_FALSE(log.calls[0].success);
    EXPECT_EQ(errors.count(engine::LogType::Error), 1u);
}

TEST_F(LoaderRegistry, ToDependencyBeforeCompletionIsReported) {
    auto loader = FakeLoader::Loader("a", LoaderMode::Async);
    testsupport::EngineLogCapture log;
    // Asking too early still returns a value, marked as unsuccessful, besides logging the message.
    const Dependency early = loader->ToDependency();
    EXPECT_FALSE(early.IsSuccess);
    EXPECT_NE(log.messages().at(0).condition.find("you can use it when complete."), std::string::npos);
    loader->Start();
    Frames(2);
    const Dependency done = loader->ToDependency();
    EXPECT_TRUE(done.IsSuccess);
    EXPECT_EQ(done.Url, "a");
    // Releases the reference taken by Loader, found through the dependency's url. The count goes
    // from 1 to 0, so making a Dependency adds no reference of its own.
    AbstractLoader::ReleaseByDependency(done);
    EXPECT_EQ(loader->RefCount(), 0);
    FakeLoader::loads = 0;
}

}  // namespace
