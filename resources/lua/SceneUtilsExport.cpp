/*
 * Binds scene loading, scene handling and physics or lighting queries into one script table.
 * Register binds the engine types first, then passes one LuaClass object through three helpers
 * that each add a group of functions to it. Scene arguments are converted by the LuaValue
 * specialisation in SceneValues.h, which has to be included before the bindings that use it are
 * instantiated.
 */
#include "resources/lua/SceneUtilsExport.h"

#include "core/lua/bind/LuaClass.h"
#include "core/lua/bind/LuaEnum.h"
#include "resources/lua/SceneValues.h"
#include "resources/scenes/SceneUtils.h"

namespace {

namespace e = engine;
using Loaded = SceneUtils::LoadedCallback;
using Unloaded = SceneUtils::UnloadedCallback;

void registerEngineTypes(lua_State* L) {
    LuaEnum<e::LoadSceneMode>(L, "LoadSceneMode", {{"Single", e::LoadSceneMode::Single}, {"Additive", e::LoadSceneMode::Additive}});
    // Both properties have getters only: a script can poll an operation but cannot finish it or
    // move its progress.
    LuaClass<e::AsyncOperation>(L, "AsyncOperation")
        .Property("isDone", [](e::AsyncOperation& operation) { return operation.isDone(); })
        .Property("progress", [](e::AsyncOperation& operation) { return operation.progress(); });
    // Base links the collider to Component, so a collider handed to a script also offers what
    // Component exports.
    LuaClass<e::Collider2D>(L, "Collider2D")
        .Base<e::Component>()
        .Field("enabled", &e::Collider2D::enabled)
        .Field("isTrigger", &e::Collider2D::isTrigger);
}

// LoadScene and LoadSceneAsync take an empty string for their last argument when the script omits
// it. Of the two time slices, the backup is readable only, while the one for scene loading can
// also be set.
void registerLoading(LuaClass<SceneUtils>& utils) {
    utils.Static("Reset", &SceneUtils::Reset)
        .Static("LoadScene", &SceneUtils::LoadScene, LuaDefaults(std::string()))
        .Static("LoadSceneAsync", &SceneUtils::LoadSceneAsync, LuaDefaults(std::string()))
        .Static("UnloadScene", &SceneUtils::UnloadScene)
        .Static("UnloadSceneAsync", &SceneUtils::UnloadSceneAsync)
        .Static("SceneLoaded", &SceneUtils::SceneLoaded)
        .Static("SceneUnloaded", &SceneUtils::SceneUnloaded)
        .StaticProperty("asyncUploadTimeSliceBackup", [] { return SceneUtils::asyncUploadTimeSliceBackup; })
        .StaticProperty("asyncUploadTimeSliceLoadScene", [] { return SceneUtils::asyncUploadTimeSliceLoadScene; },
                        [](int slice) { SceneUtils::asyncUploadTimeSliceLoadScene = slice; });
}

// MoveGameObjectToScene is bound twice under one name, and the second argument tells the forms
// apart. {name = "City", handle = 3} fits the scene form and "City" the name form, while {name =
// "City"} fits neither, because a scene table needs a numeric handle.
void registerScenes(LuaClass<SceneUtils>& utils) {
    utils.Static("CreateScene", &SceneUtils::CreateScene)
        .Static("SetActiveScene", &SceneUtils::SetActiveScene)
        .Static("GetSceneByName", &SceneUtils::GetSceneByName)
        .Static("GetSceneCount", &SceneUtils::GetSceneCount)
        .Static("GetSceneAt", &SceneUtils::GetSceneAt)
        .Static("MoveGameObjectToScene",
                [](e::GameObject* object, const e::Scene& scene) { SceneUtils::MoveGameObjectToScene(object, scene); })
        .Static("MoveGameObjectToScene",
                [](e::GameObject* object, const std::string& name) { SceneUtils::MoveGameObjectToScene(object, name); })
        .Static("HasLoadedScene", &SceneUtils::HasLoadedScene);
}

void registerQueries(LuaClass<SceneUtils>& utils) {
    utils.Static("SetGlobalShadowDirAndShader", &SceneUtils::SetGlobalShadowDirAndShader)
        .Static("SetGlobalShadowCameraEnable", &SceneUtils::SetGlobalShadowCameraEnable)
        .Static("SetGlobalShadowColor", &SceneUtils::SetGlobalShadowColor)
        .Static("SetLightProbeEnable", &SceneUtils::SetLightProbeEnable)
        .Static("OverlapCircle", &SceneUtils::OverlapCircle)
        .Static("OverlapCircleAll",
                [](const e::Vector2& point, float radius) { return SceneUtils::OverlapCircleAll(point, radius); })
        .Static("OverlapCircleAll", [](const e::Vector2& point, float radius, int mask) {
            // The mask is passed on only in this three-argument form; the two-argument form above
            // leaves the choice of layers to SceneUtils.
            return SceneUtils::OverlapCircleAll(point, radius, mask);
        })
        .Static("RayCastIn3D", &SceneUtils::RayCastIn3D);
}

}  // namespace

void SceneUtilsExport::Register(lua_State* L) {
    registerEngineTypes(L);
    LuaClass<SceneUtils> utils(L, kName);
    registerLoading(utils);
    registerScenes(utils);
    registerQueries(utils);
}
