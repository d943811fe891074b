/*
 * Carries the shadow, light probe and physics helpers of SceneUtils. They forward to the engine's
 * managers and queries and use neither the callback tables nor the time slice, so they need no
 * event subscription.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/pipeline/ShaderGlobals.h"
#include "engine/pipeline/ShaderProperty.h"
#include "engine/projector/GlobalProjectorManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "resources/scenes/SceneUtils.h"

void SceneUtils::SetGlobalShadowDirAndShader(const engine::Vector3& direction, bool isEnable) {
    engine::GlobalProjectorManager* manager = engine::GlobalProjectorManager::Get();
    manager->GlobalProjectionDir = direction;
    // The direction is written on each call, but the switch is set only when it differs, so
    // repeating the same flag does not run the setter again.
    if (manager->enableEyeTexSharder() != isEnable) manager->setEnableEyeTexSharder(isEnable);
}

void SceneUtils::SetGlobalShadowCameraEnable(bool isEnable) {
    engine::GlobalProjectorManager::Get()->setCameraEnable(isEnable);
}

void SceneUtils::SetGlobalShadowColor(float r, float g, float b, float a) {
    engine::ShaderGlobals::SetGlobalColor(engine::ShaderProperty::ToID("_ShadowColor"), engine::Color{r, g, b, a});
}

void SceneUtils::SetLightProbeEnable(engine::GameObject* object, bool enable) {
    // An object that is not alive is ignored, so callers need not check first.
    if (!engine::IsAlive(object)) return;
    const auto usage = enable ? engine::LightProbeUsage::BlendProbes : engine::LightProbeUsage::Off;
    // Only skinned mesh renderers are switched; other renderer types under the object keep their
    // light probe setting.
    for (auto* renderer : object->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false)) renderer->lightProbeUsage = usage;
}

engine::Collider2D* SceneUtils::OverlapCircle(const engine::Vector2& point, float radius) {
    return engine::Physics2D::OverlapCircle(point, radius);
}

std::vector<engine::Collider2D*> SceneUtils::OverlapCircleAll(const engine::Vector2& point, float radius) {
    return engine::Physics2D::OverlapCircleAll(point, radius);
}

std::vector<engine::Collider2D*> SceneUtils::OverlapCircleAll(const engine::Vector2& point, float radius, int layerMask) {
    return engine::Physics2D::OverlapCircleAll(point, radius, layerMask);
}

engine::GameObject* SceneUtils::RayCastIn3D(const engine::Ray& ray) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit)) return nullptr;
    // A miss and a hit without a collider both give null, so one null check covers both for the
    // caller.
    return hit.collider != nullptr ? hit.collider->gameObject() : nullptr;
}
