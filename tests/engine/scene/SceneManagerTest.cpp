/*
 * Drives the static SceneManager with a real scene bundle written to a temporary directory. The
 * fixture writes and loads that bundle, then subscribes to the loaded and unloaded hooks, which
 * append short texts to a shared event list. The tests compare that list to check which
 * notifications came and in what order, and query scenes and objects for the resulting state.
 * Asynchronous loads take effect only when a test advances the world with Frames. The destructor
 * unsubscribes before it unloads the bundle, so the teardown adds no events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;
using Bytes = std::vector<std::uint8_t>;

// A bundle carrying the scene "Battle": a root "field" with a child "flag", and a root "sky".
std::string battleBundle(const std::filesystem::path& dir) {
    const std::string scene = R"({"name": "Battle", "roots": [{"name": "field", "children": [{"name": "flag"}]}, {"name": "sky"}]})";
    const Bytes bytes = engine::BundleWriter().AddRaw("battle", engine::AssetType::Scene, Bytes(scene.begin(), scene.end())).Encode();
    const auto path = dir / "battle.bytes";
    // The stream is a temporary that closes at the end of this statement, so the bytes are flushed
    // before the path is handed to the loader.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

class SceneManagerTest : public testsupport::WorldTest {
protected:
    SceneManagerTest() {
        // Members are built before this body runs, so dir already exists here. A failed load
        // leaves bundle null, which the first test asserts against and the destructor allows for.
        bundle = engine::AssetBundle::LoadFromFile(battleBundle(dir.path()));
        // Both handlers capture this, so the ids are kept and the subscriptions must end before
        // the fixture does.
        loadedId = SceneManager::SubscribeSceneLoaded([this](const Scene& s, LoadSceneMode mode) {
            // The mode is recorded as its number: an additive load of Battle gives "loaded Battle
            // 1", a single one "loaded Battle 0".
            events.push_back("loaded " + s.name + " " + std::to_string(static_cast<int>(mode)));
        });
        unloadedId = SceneManager::SubscribeSceneUnloaded([this](const Scene& s) { events.push_back("unloaded " + s.name); });
    }
    ~SceneManagerTest() override {
        SceneManager::UnsubscribeSceneLoaded(loadedId);
        SceneManager::UnsubscribeSceneUnloaded(unloadedId);
        if (bundle) bundle->Unload(true);
    }
    // Declared before bundle, so it is destroyed after it and the directory outlives the bundle
    // read from it.
    testsupport::TempDir dir;
    std::shared_ptr<engine::AssetBundle> bundle;
    std::vector<std::string> events;
    int loadedId = 0, unloadedId = 0;
};

TEST_F(SceneManagerTest, ABundlesSceneLoadsItsRootsIntoANewScene) {
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(SceneManager::LoadScene("Battle", LoadSceneMode::Additive));
    const Scene battle = SceneManager::GetSceneByName("Battle");
    ASSERT_TRUE(battle.isLoaded());
    const auto roots = battle.GetRootGameObjects();
    // Only "field" and "sky" count as roots; "flag" is reached through the transform of its
    // parent.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "field");
    EXPECT_NE(roots[0]->transform()->Find("flag"), nullptr);
    // The scene that was there from the start plus Battle makes two.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Battle 1"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneManager::kFirstSceneName) << "additive keeps the active scene";
}

TEST_F(SceneManagerTest, SingleModeUnloadsEverySceneButTheKeptObjects) {
    engine::GameObject* plain = engine::GameObject::Create("plain");
    engine::GameObject* kept = engine::GameObject::Create("kept");
    engine::DontDestroyOnLoad(kept);
    // The unloaded object is freed, so it is watched through a weak reference.
    const std::weak_ptr<engine::Object> plainRef = plain->shared_from_this();
    const auto operation = SceneManager::LoadSceneAsync("Battle", LoadSceneMode::Single);
    ASSERT_NE(operation, nullptr);
    EXPECT_TRUE(engine::IsAlive(plain)) << "nothing happens before the next frame";
    Frames(1);
    // Once the object is freed, lock() yields null, so IsAlive is asked about null here and not
    // about a dangling pointer.
    EXPECT_FALSE(engine::IsAlive(plainRef.lock().get()));
    EXPECT_TRUE(engine::IsAlive(kept));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Battle");
    // The old scene must be reported as unloaded before the new one is reported as loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Main", "loaded Battle 0"}));
}

TEST_F(SceneManagerTest, UnknownScenesAndBadUnloadsAreEngineErrors) {
    testsupport::EngineLogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(SceneManager::UnloadScene("Battle")) << "not loaded";
    EXPECT_FALSE(SceneManager::UnloadScene(SceneManager::kFirstSceneName)) << "the last scene";
    EXPECT_EQ(SceneManager::UnloadSceneAsync(Scene{}), nullptr);
    EXPECT_FALSE(SceneManager::CreateScene("").IsValid());
    EXPECT_FALSE(SceneManager::CreateScene(SceneManager::kFirstSceneName).IsValid()) << "names are unique";
    // Seven calls are refused above; the check asks for at least six messages, not for an exact
    // count per call.
    EXPECT_GE(log.messages().size(), 6u);
    EXPECT_TRUE(events.empty());
}

TEST_F(SceneManagerTest, OnlyLiveRootsMove) {
    const Scene extra = SceneManager::CreateScene("Extra");
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* child = engine::GameObject::Create("child", root->transform());
    EXPECT_TRUE(SceneManager::MoveGameObjectToScene(root, extra));
    EXPECT_EQ(child->sceneHandle(), extra.handle) << "children follow their root";
    // The target is a valid scene, so the refusal can only come from child not being a root.
    EXPECT_FALSE(SceneManager::MoveGameObjectToScene(child, SceneManager::GetSceneAt(0)));
    // Here the object is a movable root, and it is the scene handle 42 that must be refused.
    EXPECT_FALSE(SceneManager::MoveGameObjectToScene(root, Scene{42, "gone"}));
    // The first scene remains, so this is not the refused unload of a last scene.
    EXPECT_TRUE(SceneManager::UnloadScene("Extra"));
    EXPECT_FALSE(engine::IsAlive(root));
}

}  // namespace
