/*
 * Checks how unreferenced bundle loaders are disposed along their dependency chains. The fixture
 * installs a small set of bundles; each test loads some synchronously, releases or keeps them,
 * then calls ResCache and looks at what is still cached. Disposing a bundle gives back its
 * references on its dependencies, which can make those ready for disposal in turn.
 */
#include <gtest/gtest.h>

#include "resources/binders/ResCache.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "tests/support/LoaderFixture.h"

namespace {

// ui/top needs ui/mid and the shader bundle; ui/mid needs ui/leaf; ui/held needs ui/leaf2.
class DisposeWhileCheckTest : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        packfixture::SourceFolder source = Source();
        source.TextBundle("ui/leaf.bytes").TextBundle("ui/leaf2.bytes").TextBundle("shaders/common.bytes");
        source.TextBundle("ui/mid.bytes", {"ui/leaf.bytes"});
        source.TextBundle("ui/top.bytes", {"ui/mid.bytes", "shaders/common.bytes"});
        source.TextBundle("ui/held.bytes", {"ui/leaf2.bytes"});
        Install(source);
    }
    static std::shared_ptr<AssetBundleLoader> Load(const std::string& url) {
        auto loader = AssetBundleLoader::Loader(url, LoaderMode::Sync);
        loader->Start();
        return loader;
    }
    static std::shared_ptr<AssetBundleLoader> Cached(const std::string& url) {
        return AbstractLoader::GetCacheLoader<AssetBundleLoader>(url, &engine::AssetType::AssetBundle);
    }
};

TEST_F(DisposeWhileCheckTest, DisposesDownTheChainButNeverReachesSharedShaderBundles) {
    // The reference from Load is returned at once, so ui/top is cached with a count of 0 while its
    // dependencies are still referenced by it.
    Load("ui/top.bytes")->Release();
    const auto held = Load("ui/held.bytes");
    std::vector<std::string> list{"ui/top.bytes", "ui/held.bytes"};
    ResCache::DisposeWhileCheck(list);
    // The list grows round by round: ui/mid and ui/leaf2 come from the first two entries, then
    // ui/leaf from ui/mid. Being listed is not enough to be disposed: ui/leaf2 keeps the count of
    // 1 that ui/held has on it.
    EXPECT_EQ(list, (std::vector<std::string>{"ui/top.bytes", "ui/held.bytes", "ui/mid.bytes", "ui/leaf2.bytes", "ui/leaf.bytes"}));
    for (const char* gone : {"ui/top.bytes", "ui/mid.bytes", "ui/leaf.bytes"}) EXPECT_EQ(Cached(gone), nullptr) << gone;
    ASSERT_NE(Cached("shaders/common.bytes"), nullptr);
    EXPECT_EQ(Cached("shaders/common.bytes")->RefCount(), 0);
    EXPECT_EQ(Cached("ui/held.bytes"), held);
    EXPECT_EQ(Cached("ui/leaf2.bytes")->RefCount(), 1);
    // The one unused bundle loader left is the shader bundle.
    EXPECT_EQ(AbstractLoader::UnusedABLoaderCount(), 1u);
}

TEST_F(DisposeWhileCheckTest, NothingUnreferencedMeansNothingChanges) {
    const auto held = Load("ui/top.bytes");
    std::vector<std::string> list{"ui/top.bytes", "ui/unknown.bytes"};
    ResCache::DisposeWhileCheck(list);
    // With no disposal in the round, the dependencies of ui/top are not appended, and a url
    // without a loader is passed over.
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(Cached("ui/mid.bytes")->RefCount(), 1);
}

// The direct dependencies are listed from the start, a shader bundle among them.
TEST_F(DisposeWhileCheckTest, PrefabRelatedBundlesStartFromTheBundleAndItsDirectDependencies) {
    VQRConf::InitConfig(R"({"ab_dirs": ["ui"]})");
    Load("ui/top.bytes")->Release();
    ResCache::DisposePrefabRelatedABs("ui/top/prefab");
    for (const char* gone : {"ui/top.bytes", "ui/mid.bytes", "ui/leaf.bytes", "shaders/common.bytes"})
        EXPECT_EQ(Cached(gone), nullptr) << gone;
}

}  // namespace
