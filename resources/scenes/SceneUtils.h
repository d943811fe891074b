#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/bundle/AsyncOperation.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

// Scene loading and unloading for the scripts, with one-shot callbacks per scene name, the
// upload time slice raised while a scene loads, the projector shadows' global switches and a
// few physics queries.
class SceneUtils {
public:
    using LoadedCallback = std::function<void(const engine::Scene& scene, engine::LoadSceneMode mode)>;
    using UnloadedCallback = std::function<void(const engine::Scene& scene)>;

    // A name whose callback ran keeps its key with an empty callback.
    inline static std::unordered_map<std::string, LoadedCallback> SceneLoadedCallback;
    inline static std::unordered_map<std::string, UnloadedCallback> SceneUnloadedCallback;
    inline static int asyncUploadTimeSliceBackup = 2;
    inline static int asyncUploadTimeSliceLoadScene = 8;

    // Empties both callback tables; the application core's reset calls it.
    static void Reset();
    // A scene that cannot be loaded calls its callback at once with the invalid scene (which
    // carries the name) and restores the time slice.
    static void LoadScene(const std::string& sceneName, engine::LoadSceneMode mode, LoadedCallback callback,
                          const std::string& path = "");
    // Null when the scene cannot be loaded, after the same failure call.
    static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& sceneName,
                                                                  engine::LoadSceneMode mode, LoadedCallback callback,
                                                                  const std::string& path = "");
    static void UnloadScene(const std::string& sceneName, UnloadedCallback callback);
    // A scene that is not loaded calls back at once.
    static void UnloadSceneAsync(const engine::Scene& scene, UnloadedCallback callback);
    // The engine's scene events.
    static void SceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
    static void SceneUnloaded(const engine::Scene& scene);

    static engine::Scene CreateScene(const std::string& sceneName);
    static bool SetActiveScene(const engine::Scene& scene);
    static engine::Scene GetSceneByName(const std::string& sceneName);
    static int GetSceneCount();
    static engine::Scene GetSceneAt(int index);
    static void MoveGameObjectToScene(engine::GameObject* object, const engine::Scene& scene);
    static void MoveGameObjectToScene(engine::GameObject* object, const std::string& sceneName);
    static bool HasLoadedScene(const std::string& sceneName);

    static void SetGlobalShadowDirAndShader(const engine::Vector3& direction, bool isEnable);
    static void SetGlobalShadowCameraEnable(bool isEnable);
    static void SetGlobalShadowColor(float r, float g, float b, float a);
    static void SetLightProbeEnable(engine::GameObject* object, bool enable);

    static engine::Collider2D* OverlapCircle(const engine::Vector2& point, float radius);
    static std::vector<engine::Collider2D*> OverlapCircleAll(const engine::Vector2& point, float radius);
    static std::vector<engine::Collider2D*> OverlapCircleAll(const engine::Vector2& point, float radius, int layerMask);
    static engine::GameObject* RayCastIn3D(const engine::Ray& ray);

private:
    // Subscribes to the scene events once per process.
    static void EnsureSubscribed();
    static void RaiseTimeSlice();
    static void RestoreTimeSlice();
    static void FailLoad(const std::string& sceneName, engine::LoadSceneMode mode);
};
