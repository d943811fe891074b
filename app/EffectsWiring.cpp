#include "app/SubsystemWiring.h"

#include "effects/EffectTemplates.h"
#include "effects/lua/EffectsExports.h"
#include "effects/render/UrpSetting.h"
#include "engine/projector/GlobalProjectorManager.h"
#include "resources/ShaderCache.h"

// The game's pipeline asset is installed in the Run step; the projector shadows are reset with
// the scene and find their shaders through the shader cache. Effects have no other start-up
// work: templates in bundles may carry the effects components.
void WireEffects(StartupHooks& hooks) {
    EffectsExports::Register();
    hooks.urpReloadAsset = &UrpSetting::ReloadAsset;
    hooks.projectorShadowReset = &engine::GlobalProjectorManager::Reset;
    engine::GlobalProjectorManager::shaderLookup = &ShaderCache::LoadShader;
    RegisterEffectTemplates();
}
