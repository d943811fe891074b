/*
 * Checks scene loading and unloading through SceneUtils as called from Lua. The fixture offers one
 * empty scene, Town, which a script loads and unloads while its callbacks record names, modes and
 * handles in globals. Frames are run between the steps because asynchronous work finishes in a
 * later frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/lua/bind/LuaBindings.h"
#include "engine/bundle/SceneAsset.h"
#include "engine/pipeline/GraphicsSettings.h"
#include "resources/lua/ResourcesExports.h"
#include "resources/scenes/SceneUtils.h"
#include "tests/support/CoreExportsFixture.h"

namespace {

class SceneUtilsLua : public coretest::CoreExportsTest {
protected:
    SceneUtilsLua() {
        ResourcesExports::Register();
        LuaBindings::BindAll(L);
        engine::SceneManager::AddBuildScene(
            std::make_shared<engine::SceneAsset>("town", "Town", std::vector<std::shared_ptr<engine::GameObjectTemplate>>{}));
        // Build scenes and the SceneUtils state are static, so they are set here and cleared again
        // in the destructor.
        SceneUtils::Reset();
    }
    ~SceneUtilsLua() override {
        engine::SceneManager::ClearBuildScenes();
        SceneUtils::Reset();
        engine::QualitySettings::asyncUploadTimeSlice = 2;
        ResourcesExports::Unregister();
    }
};

TEST_F(SceneUtilsLua, AScriptLoadsASceneAndReceivesItsCallbackOnce) {
    // The script still sees isDone as false, and loaded stays nil, until frames have run. In "Town
    // 1 true" the 1 is Additive, and the true shows that the scene already counts as loaded inside
    // its callback.
    RunClean(R"(
        calls = 0
        local op = SceneUtils.LoadSceneAsync("Town", LoadSceneMode.Additive, function(scene, mode)
            calls = calls + 1
            loaded = scene.name .. " " .. mode .. " " .. tostring(SceneUtils.HasLoadedScene(scene.name))
        end)
        doneAtOnce = tostring(op.isDone) .. " " .. type(op)
    )");
    EXPECT_EQ(Global<std::string>("doneAtOnce"), "false userdata");
    EXPECT_TRUE(IsNil("loaded"));
    Frames(2);
    EXPECT_EQ(Global<std::string>("loaded"), "Town 1 true");
    // Scene indexes start at 0 in Lua too: index 0 is the scene the world began with and index 1
    // is Town. The failed load calls back within the call, while the unload needs a frame.
    RunClean(R"(
        count = SceneUtils.GetSceneCount()
        local town = SceneUtils.GetSceneByName("Town")
        same = town.handle == SceneUtils.GetSceneAt(1).handle
        SceneUtils.UnloadSceneAsync(town, function(scene) unloaded = scene.name end)
        SceneUtils.LoadScene("Nowhere", LoadSceneMode.Single, function(scene) failed = scene.handle end)
    )");
    EXPECT_EQ(Global<int>("count"), 2);
    EXPECT_TRUE(Global<bool>("same"));
    EXPECT_EQ(Global<int>("failed"), 0) << "a failed load calls back with the invalid scene";
    Frames(1);
    EXPECT_EQ(Global<std::string>("unloaded"), "Town");
    // Neither the unload nor the failed load ran the first callback again.
    EXPECT_EQ(Global<int>("calls"), 1);
}

}  // namespace
