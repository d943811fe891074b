/*
 * Keeps one reference to the manager that woke last and switches the shadow and eye-texture
 * cameras. Awake records the manager and OnDestroy drops it, so the static calls can find it from
 * anywhere.
 */
#include "engine/projector/GlobalProjectorManager.h"

#include "engine/pipeline/CameraRenderData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerNames.h"

namespace engine {
namespace {
Ref<GlobalProjectorManager>& instance() {
    static Ref<GlobalProjectorManager> live;
    return live;
}
}  // namespace

GlobalProjectorManager* GlobalProjectorManager::Instance() { return instance().get(); }

GlobalProjectorManager* GlobalProjectorManager::Get() {
    if (GlobalProjectorManager* live = Instance()) return live;
    return GameObject::Create("GlobalProjectorManager")->AddComponent<GlobalProjectorManager>();
}

void GlobalProjectorManager::Awake() { instance() = this; }

void GlobalProjectorManager::OnDestroy() {
    // An older manager may be destroyed after a newer one woke; it must not clear the newer one's
    // reference.
    if (instance().get() == this) instance().reset();
}

void GlobalProjectorManager::setEnableEyeTexSharder(bool on) {
    eyeTexCustomShader = on;
    // The flag is stored even without cameras, but the switch reaches only the cameras set at the
    // time of the call.
    if (eyeTextureCamera) {
        CameraRenderData& data = CameraRenderData::Of(*eyeTextureCamera);
        if (on) {
            // Calling an empty std::function would throw, so a missing lookup passes a null shader
            // instead.
            data.SetReplacementShader(shaderLookup ? shaderLookup(kShadowShader) : nullptr, kReplacementTag);
        } else {
            data.ResetReplacementShader();
        }
    }
    if (shadowCamera) {
        shadowCamera->cullingMask = on ? LayerMask::GetMask("Player") | LayerMask::GetMask("BattleUlt")
                                       : LayerMask::GetMask(GlobalProjectorLayer);
    }
}

void GlobalProjectorManager::setCameraEnable(bool enable) {
    if (shadowCamera) shadowCamera->setEnabled(enable);
}

void GlobalProjectorManager::Reset() {
    // Uses Instance, not Get, so a reset without a manager does not create one just to destroy it.
    if (GlobalProjectorManager* manager = Instance()) Object::Destroy(manager->gameObject());
}

}  // namespace engine
