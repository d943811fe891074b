/*
 * Checks SceneUtils, a static layer over the scene manager, together with its physics, light probe
 * and shadow helpers. A load saves the current upload time slice, raises it, and puts it back
 * before the callback registered under the scene's name runs. Synchronous calls and failures call
 * back inside the call, while asynchronous ones that succeed need a frame. All of this state is
 * static, so the fixture sets it up before each test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/SceneAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/pipeline/GraphicsSettings.h"
#include "engine/pipeline/ShaderGlobals.h"
#include "engine/pipeline/ShaderProperty.h"
#include "engine/projector/GlobalProjectorManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "resources/scenes/SceneUtils.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::LoadSceneMode;
using engine::QualitySettings;
using engine::Scene;
using engine::SceneManager;

// The app carries two empty scenes, "Town" and "Arena".
class SceneUtilsTest : public testsupport::WorldTest {
protected:
    SceneUtilsTest() {
        SceneManager::AddBuildScene(std::make_shared<engine::SceneAsset>("town", "Town", std::vector<std::shared_ptr<engine::GameObjectTemplate>>{}));
        SceneManager::AddBuildScene(std::make_shared<engine::SceneAsset>("arena", "Arena", std::vector<std::shared_ptr<engine::GameObjectTemplate>>{}));
        SceneUtils::Reset();
        // The slice and its saved copy both start at 2, so a callback that records 2 saw the
        // normal value and not the raised one.
        QualitySettings::asyncUploadTimeSlice = 2;
        SceneUtils::asyncUploadTimeSliceBackup = 2;
    }
    ~SceneUtilsTest() override {
        SceneManager::ClearBuildScenes();
        SceneUtils::Reset();
        QualitySettings::asyncUploadTimeSlice = 2;
        // Without this a manager made by one test would still be there when the shadow test
        // expects none.
        engine::GlobalProjectorManager::Reset();
    }

    // Records each loaded callback as "name mode slice" (the slice in force when it ran).
    SceneUtils::LoadedCallback record() {
        // The "!" marks an invalid scene: "Nowhere! 0 4" is a failed Single load with the slice at
        // 4. The callback captures the fixture, so it must not run after the fixture is gone.
        return [this](const Scene& scene, LoadSceneMode mode) {
            calls.push_back(scene.name + (scene.IsValid() ? "" : "!") + " " + std::to_string(static_cast<int>(mode)) + " " +
                            std::to_string(QualitySettings::asyncUploadTimeSlice));
        };
    }
    std::vector<std::string> calls;
};

TEST_F(SceneUtilsTest, TheTimeSliceIsRaisedWhileASceneLoadsAndRestoredAfter) {
    // A value other than the default shows that the slice is really saved: 3 goes into the backup,
    // 8 is in force during the load, and the callback already sees 3 again.
    QualitySettings::asyncUploadTimeSlice = 3;
    const auto operation = SceneUtils::LoadSceneAsync("Town", LoadSceneMode::Additive, record());
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(QualitySettings::asyncUploadTimeSlice, 8);
    EXPECT_EQ(SceneUtils::asyncUploadTimeSliceBackup, 3);
    EXPECT_TRUE(calls.empty()) << "an asynchronous load ends in a later frame";
    Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(calls, (std::vector<std::string>{"Town 1 3"}));

    SceneUtils::asyncUploadTimeSliceLoadScene = 12;
    SceneUtils::LoadScene("Arena", LoadSceneMode::Additive, record());
    // The load slice is static, so it returns to 8 at once. The synchronous load has finished by
    // then, with its callback run.
    SceneUtils::asyncUploadTimeSliceLoadScene = 8;
    EXPECT_EQ(calls.back(), "Arena 1 3");
    EXPECT_EQ(QualitySettings::asyncUploadTimeSlice, 3);
}

TEST_F(SceneUtilsTest, ASceneLoadNotStartedHereRestoresTheSavedSlice) {
    QualitySettings::asyncUploadTimeSlice = 6;
    // The loaded event fires for this load too, and restoring is not tied to who started it: the 6
    // is overwritten by the backup, still 2.
    SceneManager::LoadScene("Town", LoadSceneMode::Additive);
    EXPECT_EQ(QualitySettings::asyncUploadTimeSlice, 2) << "2 until a load through SceneUtils saved another";
}

TEST_F(SceneUtilsTest, AFailedLoadCallsBackWithTheInvalidSceneAndRestoresTheSlice) {
    QualitySettings::asyncUploadTimeSlice = 4;
    SceneUtils::LoadScene("Nowhere", LoadSceneMode::Single, record());
    // A failed asynchronous load has no operation to return, so callers must expect null and rely
    // on the callback.
    EXPECT_EQ(SceneUtils::LoadSceneAsync("Nowhere", LoadSceneMode::Additive, record()), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"Nowhere! 0 4", "Nowhere! 1 4"}));
    EXPECT_EQ(QualitySettings::asyncUploadTimeSlice, 4);
    // A Single load would replace the open scenes, but since this one failed the first scene
    // remains.
    EXPECT_EQ(SceneManager::sceneCount(), 1) << "the first scene is still the only one";
}

TEST_F(SceneUtilsTest, EachCallbackRunsOnceAndOnlyForItsName) {
    SceneUtils::SceneLoadedCallback["Arena"] = record();
    SceneUtils::LoadScene("Town", LoadSceneMode::Additive, record());
    // Registering a null callback is allowed. Neither this load nor the direct one below adds a
    // call, because the first callback was cleared when it ran.
    SceneUtils::LoadScene("Town", LoadSceneMode::Additive, nullptr);
    SceneManager::LoadScene("Town", LoadSceneMode::Additive);
    EXPECT_EQ(calls, (std::vector<std::string>{"Town 1 2"}));
    // contains is asked first, because operator[] would insert the key and hide its absence.
    ASSERT_TRUE(SceneUtils::SceneLoadedCallback.contains("Town")) << "the key stays";
    EXPECT_FALSE(SceneUtils::SceneLoadedCallback["Town"]);
    EXPECT_TRUE(SceneUtils::SceneLoadedCallback["Arena"]) << "untouched by the loads of another name";

    // Each synchronous load uses up its own registration, so the two add one call each: 1 + 2 = 3.
    SceneUtils::LoadScene("Town", LoadSceneMode::Additive, record());
    SceneUtils::LoadScene("Town", LoadSceneMode::Additive, record());
    EXPECT_EQ(calls.size(), 3u) << "a new registration replaces, and runs once again";
}

TEST_F(SceneUtilsTest, UnloadingCallsBackOnceTheSceneIsGone) {
    SceneUtils::LoadScene("Town", LoadSceneMode::Additive, nullptr);
    engine::GameObject* house = engine::GameObject::Create("house");
    // The house starts in the active scene and has to be in Town for the unload to take it along.
    SceneUtils::MoveGameObjectToScene(house, "Town");
    // The unloaded object is freed, so it is watched through a weak reference.
    const std::weak_ptr<engine::Object> houseRef = house->shared_from_this();
    std::vector<std::string> unloaded;
    // The text is the name followed by isLoaded as 0 or 1, so "Town0" shows that the scene was
    // already gone when the callback ran.
    SceneUtils::UnloadSceneAsync(SceneUtils::GetSceneByName("Town"),
                                 [&](const Scene& scene) { unloaded.push_back(scene.name + std::to_string(scene.isLoaded())); });
    EXPECT_TRUE(unloaded.empty());
    Frames(1);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Town0"}));
    EXPECT_FALSE(engine::IsAlive(houseRef.lock().get()));
    EXPECT_FALSE(SceneUtils::HasLoadedScene("Town"));

    // The lookup fails by now, yet the scene handed to the callback still carries the requested
    // name.
    SceneUtils::UnloadSceneAsync(SceneUtils::GetSceneByName("Town"), [&](const Scene& scene) { unloaded.push_back("again " + scene.name); });
    EXPECT_EQ(unloaded.back(), "again Town") << "an unloaded scene calls back at once";
    // A null callback is accepted as well, even where it would be called at once.
    SceneUtils::UnloadSceneAsync(SceneUtils::GetSceneByName("Town"), nullptr);

    SceneUtils::LoadScene("Arena", LoadSceneMode::Additive, nullptr);
    SceneUtils::UnloadScene("Arena", [&](const Scene& scene) { unloaded.push_back("now " + scene.name); });
    EXPECT_EQ(unloaded.back(), "now Arena") << "the immediate unload calls back inside the call";
}

TEST_F(SceneUtilsTest, TheLastSceneRefusesToUnloadAndStillCallsBack) {
    const Scene first = SceneUtils::GetSceneAt(0);
    std::vector<std::string> unloaded;
    // No frame is run here, so the refusal calls back inside the call. The callback alone is
    // therefore no proof that a scene was unloaded; isLoaded tells.
    SceneUtils::UnloadSceneAsync(first, [&](const Scene& scene) { unloaded.push_back(scene.name); });
    EXPECT_EQ(unloaded, (std::vector<std::string>{first.name}));
    EXPECT_TRUE(first.isLoaded());
}

TEST_F(SceneUtilsTest, ScenesAreMadeFoundCountedAndGivenObjects) {
    const Scene made = SceneUtils::CreateScene("Empty");
    ASSERT_TRUE(made.IsValid());
    EXPECT_EQ(SceneUtils::GetSceneCount(), 2);
    EXPECT_EQ(SceneUtils::GetSceneAt(1), made);
    // An index past the end gives an invalid scene and not an error, so callers check IsValid.
    EXPECT_FALSE(SceneUtils::GetSceneAt(5).IsValid());
    EXPECT_TRUE(SceneUtils::HasLoadedScene("Empty"));
    // Town can be loaded by the app but has not been, and HasLoadedScene tells the two apart.
    EXPECT_FALSE(SceneUtils::HasLoadedScene("Town"));
    EXPECT_TRUE(SceneUtils::SetActiveScene(made));
    // Handle 999 belongs to no scene. The call returns false and the active scene stays the one
    // just made.
    EXPECT_FALSE(SceneUtils::SetActiveScene(Scene{999, "gone"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), made);

    engine::GameObject* tree = engine::GameObject::Create("tree");
    EXPECT_EQ(tree->sceneHandle(), made.handle) << "new roots join the active scene";
    SceneUtils::MoveGameObjectToScene(tree, SceneUtils::GetSceneAt(0));
    EXPECT_EQ(tree->sceneHandle(), SceneUtils::GetSceneAt(0).handle);
    SceneUtils::MoveGameObjectToScene(tree, "Town");
    EXPECT_EQ(tree->sceneHandle(), SceneUtils::GetSceneAt(0).handle) << "a scene that is not loaded takes nothing";
    // The tree joined Empty when it was created and was then moved out, so no root is left there.
    EXPECT_EQ(SceneUtils::GetSceneByName("Empty").GetRootGameObjects().size(), 0u);
}

TEST_F(SceneUtilsTest, ProbeSwitchesReachTheActiveSkinnedRenderersOfTheTree) {
    engine::GameObject* hero = engine::GameObject::Create("hero");
    engine::GameObject* body = engine::GameObject::Create("body", hero->transform());
    engine::GameObject* hidden = engine::GameObject::Create("hidden", hero->transform());
    auto* own = hero->AddComponent<engine::SkinnedMeshRenderer>();
    auto* child = body->AddComponent<engine::SkinnedMeshRenderer>();
    auto* off = hidden->AddComponent<engine::SkinnedMeshRenderer>();
    // The switch skips inactive objects, so this renderer must keep BlendProbes while the other
    // two turn Off.
    hidden->SetActive(false);
    SceneUtils::SetLightProbeEnable(hero, false);
    EXPECT_EQ(own->lightProbeUsage, engine::LightProbeUsage::Off);
    EXPECT_EQ(child->lightProbeUsage, engine::LightProbeUsage::Off);
    EXPECT_EQ(off->lightProbeUsage, engine::LightProbeUsage::BlendProbes);
    SceneUtils::SetLightProbeEnable(hero, true);
    EXPECT_EQ(child->lightProbeUsage, engine::LightProbeUsage::BlendProbes);
    // A null object is accepted and does nothing.
    SceneUtils::SetLightProbeEnable(nullptr, true);
}

TEST_F(SceneUtilsTest, ShadowSwitchesMakeTheManagerOnDemand) {
    ASSERT_EQ(engine::GlobalProjectorManager::Instance(), nullptr);
    // The first call has to create the manager before it can store the direction and the flag. The
    // second call must change that same manager.
    SceneUtils::SetGlobalShadowDirAndShader({1, -1, 0}, true);
    engine::GlobalProjectorManager* manager = engine::GlobalProjectorManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GlobalProjectionDir, (engine::Vector3{1, -1, 0}));
    EXPECT_TRUE(manager->enableEyeTexSharder());
    SceneUtils::SetGlobalShadowDirAndShader({0, -1, 0}, false);
    EXPECT_FALSE(manager->enableEyeTexSharder());
    EXPECT_EQ(engine::GlobalProjectorManager::Instance(), manager) << "one manager";
    // The colour ends up in a global shader property, so it is read back by name. The third
    // argument is the blue part.
    SceneUtils::SetGlobalShadowColor(0.1f, 0.2f, 0.3f, 0.4f);
    const auto color = engine::ShaderGlobals::GetGlobalColor(engine::ShaderProperty::ToID("_ShadowColor"));
    ASSERT_TRUE(color);
    EXPECT_FLOAT_EQ(color->b, 0.3f);
}

// Circles at x = 0 (default layer), 2 (layer 2: ignored by default queries) and 4 (layer 8).
class OverlapTest : public SceneUtilsTest {
protected:
    OverlapTest() {
        for (auto [x, layer] : std::vector<std::pair<float, int>>{{0, 0}, {2, 2}, {4, 8}}) {
            engine::GameObject* object = engine::GameObject::Create("c" + std::to_string(static_cast<int>(x)));
            object->transform()->setPosition({x, 0, 0});
            object->setLayer(layer);
            // The position in circles follows x: 0, 1 and 2 stand for x = 0, 2 and 4. The expected
            // lists below use the same order.
            circles.push_back(object->AddComponent<engine::CircleCollider2D>());
        }
    }
    std::vector<engine::Collider2D*> circles;
};

TEST_F(OverlapTest, LayerMasksChooseTheColliders) {
    // A radius of 2 around x = 2 spans 0 to 4 and reaches all three circles, so what differs
    // between these queries is the mask. Without one, layer 2 is left out. A mask has one bit per
    // layer, and naming layer 2 brings its circle back, while mask 0 matches nothing.
    EXPECT_EQ(SceneUtils::OverlapCircleAll({2, 0}, 2.0f), (std::vector<engine::Collider2D*>{circles[0], circles[2]}));
    EXPECT_EQ(SceneUtils::OverlapCircleAll({2, 0}, 2.0f, 1 << 2), (std::vector<engine::Collider2D*>{circles[1]}));
    EXPECT_EQ(SceneUtils::OverlapCircleAll({2, 0}, 2.0f, (1 << 8) | (1 << 2)),
              (std::vector<engine::Collider2D*>{circles[1], circles[2]}));
    EXPECT_TRUE(SceneUtils::OverlapCircleAll({2, 0}, 2.0f, 0).empty());
    // The query spans 1.4 to 2.6, where it meets the circle on layer 2.
    EXPECT_EQ(SceneUtils::OverlapCircle({2, 0}, 0.6f), nullptr) << "the ignored layer is the only one in reach";
    // The query ends at 3.6 and the circle's centre is at 4, so the hit comes from the collider's
    // own radius.
    EXPECT_EQ(SceneUtils::OverlapCircle({3.5f, 0}, 0.1f), circles[2]);
    // Two ways of switching off are covered, the component and its object. The third circle is on
    // the ignored layer, so nothing remains.
    circles[2]->enabled = false;
    circles[0]->gameObject()->SetActive(false);
    EXPECT_TRUE(SceneUtils::OverlapCircleAll({2, 0}, 2.0f).empty()) << "disabled colliders and inactive objects are left out";
}

TEST_F(SceneUtilsTest, TheRayFindsTheFirstObjectItHits) {
    engine::GameObject* nearBox = engine::GameObject::Create("near");
    nearBox->transform()->setPosition({0, 0, 5});
    nearBox->AddComponent<engine::BoxCollider>();
    engine::GameObject* farBox = engine::GameObject::Create("far");
    farBox->transform()->setPosition({0, 0, 500});
    farBox->AddComponent<engine::BoxCollider>();
    // Both boxes lie on this ray, at z = 5 and z = 500, and the nearer one wins.
    EXPECT_EQ(SceneUtils::RayCastIn3D(engine::Ray({0, 0, 0}, {0, 0, 1})), nearBox);
    // Starting at z = 100 puts the near box behind the ray, and the far one is still hit about 400
    // units away.
    EXPECT_EQ(SceneUtils::RayCastIn3D(engine::Ray({0, 0, 100}, {0, 0, 1})), farBox) << "no distance limit";
    EXPECT_EQ(SceneUtils::RayCastIn3D(engine::Ray({0, 0, 0}, {0, 1, 0})), nullptr);
}

}  // namespace
