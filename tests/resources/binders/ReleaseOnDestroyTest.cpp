/*
 * Checks that a holder component on a game object keeps loader references and gives them back when
 * the object is destroyed. Load supplies a loader that already carries one reference, Register
 * passes that reference to the holder, and one frame after Destroy the counts show what was
 * returned.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "resources/binders/ReleaseOnDestroy.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/LoaderFixture.h"

namespace {

class Holders : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        packfixture::SourceFolder source = Source();
        source.TextBundle("ui/a.bytes").TextBundle("ui/b.bytes");
        Install(source);
    }
    // Each call takes a reference, also when the url's loader is cached already, so two loads of
    // one url need two releases.
    static std::shared_ptr<AssetBundleLoader> Load(const std::string& url) {
        auto loader = AssetBundleLoader::Loader(url, LoaderMode::Sync);
        loader->Start();
        return loader;
    }
};

TEST_F(Holders, OneReferencePerLoaderReleasedWhenTheObjectIsDestroyed) {
    engine::GameObject* go = engine::GameObject::Create("widget");
    const auto a = Load("ui/a.bytes");
    const auto b = Load("ui/b.bytes");
    ReleaseOnDestroy::Register<CacheNoClear>(go, a);
    // The second load raises a's count to 2. The holder has this loader already, so it gives the
    // extra reference back and the count is 1 again. Passing the transform reaches the same holder
    // as passing the object.
    ReleaseOnDestroy::Register<CacheNoClear>(go->transform(), Load("ui/a.bytes"));
    ReleaseOnDestroy::Register<CacheNoClear>(go->transform(), b);
    EXPECT_EQ(a->RefCount(), 1);
    EXPECT_EQ(b->RefCount(), 1);
    EXPECT_EQ(go->GetComponent<CacheNoClear>()->Loaders().size(), 2u);
    engine::Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(a->RefCount(), 0);
    EXPECT_EQ(b->RefCount(), 0);
}

// With the base component the reference taken by Load is still there after the object has gone, so
// its owner must release it elsewhere.
TEST_F(Holders, APlainHolderHoldsNothing) {
    engine::GameObject* go = engine::GameObject::Create("plain");
    auto* plain = go->AddComponent<ReleaseOnDestroy>();
    const auto a = Load("ui/a.bytes");
    plain->Register(a);
    engine::Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(a->RefCount(), 1);
}

// After the registry's reset a new loader may carry the id of an old one: the holder must not
// take it for the old loader (which would give its reference back at once).
TEST_F(Holders, AHolderSurvivingAResetNeverMixesOldAndNewLoaders) {
    engine::GameObject* go = engine::GameObject::Create("kept");
    const auto old = Load("ui/a.bytes");
    ReleaseOnDestroy::Register<CacheNoClear>(go, old);
    AbstractLoader::ResetForTests();
    ASSERT_TRUE(AssetBundleLoader::LoadManifest(true));
    const auto fresh = Load("ui/a.bytes");
    ASSERT_NE(fresh, old);
    // The equal ids are the point of the test: a holder comparing ids alone would see a duplicate
    // here.
    EXPECT_EQ(fresh->UID(), old->UID());
    ReleaseOnDestroy::Register<CacheNoClear>(go, fresh);
    EXPECT_EQ(fresh->RefCount(), 1);
    // Captures from here on, so an error raised while the old loader is released would be counted.
    testsupport::EngineLogCapture log;
    engine::Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(fresh->RefCount(), 0);
    EXPECT_EQ(log.count(engine::LogType::Error), 0u);
}

}  // namespace
