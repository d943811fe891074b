/*
 * Checks when ResModule calls the hooks of the other resource parts, and which disposal limits Run
 * chooses. Each hook writes down its name and whether the loader cache still had entries, so the
 * recorded list proves both the order and the timing. The hooks are global and point back into the
 * fixture, so they must be cleared when a test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/SystemInfo.h"
#include "resources/ResModuleHooks.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "tests/support/LoaderFixture.h"

namespace {

// Every step of the other resource parts records its name and whether loaders were still there.
class ResetOrder : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        packfixture::SourceFolder source = Source();
        source.TextBundle("ui/base.bytes");
        Install(source);
        ResModuleHooks& hooks = ResModuleHooks::Get();
        // Each pair ties a hook to the name it records. The name is captured by value, since the
        // list is gone after the loop.
        for (auto [step, name] : std::vector<std::pair<ResModuleHooks::Step*, std::string>>{
                 {&hooks.htmlDeviceRelease, "html device"},
                 {&hooks.audioManagerReset, "audio"},
                 {&hooks.fontInitReset, "fonts"},
                 {&hooks.audioManagerUpdate, "audio update"},
             }) {
            *step = [this, name] {
                const bool loaded = !AbstractLoader::LoadersIn(Pool::Cache).empty();
                steps.push_back(name + (loaded ? " +" : " -"));
            };
        }
    }
    void TearDown() override {
        // Cleared before the base fixture is taken down, because the hooks capture this fixture
        // and must not be called once it is gone.
        ResModuleHooks::Get() = {};
        LoaderTest::TearDown();
    }
    std::vector<std::string> steps;
};

TEST_F(ResetOrder, OtherPartsResetBeforeTheLoadersAreDisposed) {
    AssetBundleLoader::Loader("ui/base.bytes", LoaderMode::Sync)->Start();
    ResModule::Reset();
    // Every "+" means that loaders were still cached at that step. The audio update hook is
    // missing because a reset does not call it.
    EXPECT_EQ(steps, (std::vector<std::string>{"html device +", "audio +", "fonts +"}));
}

TEST_F(ResetOrder, EachFrameRunsTheAudio) {
    Frames(2);
    // This test loads no bundle itself, so the "+" shows that the set-up already leaves a loader
    // in the cache.
    EXPECT_EQ(steps, (std::vector<std::string>{"audio update +", "audio update +"}));
}

TEST_F(ResetOrder, RunSetsTheDisposalThresholdsFromMemory) {
    // Set before Run, which derives the limits from it: 600 must give 50 for loaders and 3 for
    // bundle loaders.
    engine::SystemInfo::systemMemorySize = 600;
    ResModule::Run();
    EXPECT_EQ(AbstractLoader::LoaderDisposeThreshold(), 50);
    EXPECT_EQ(AbstractLoader::ABLoaderDisposeThreshold(), 3);
}

}  // namespace
