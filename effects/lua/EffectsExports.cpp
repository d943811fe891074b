/*
 * Makes the effects subsystem reachable from Lua in three steps: it lists component classes under
 * string names, adds a group of render helpers to the VQRUtils class, and hands a table of name
 * and function pairs to the Lua bindings. A row's function receives the Lua state as its argument,
 * so nothing here holds or touches a state itself. Register and Unregister share that table and
 * the helpers' name, so a row added to the table is covered by both.
 */
#include "effects/lua/EffectsExports.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaBindings.h"
#include "effects/components/EnableDepthMap.h"
#include "effects/components/ExposureTween.h"
#include "effects/components/ParticleProjectileFadeOut.h"
#include "effects/components/PositionOffset.h"
#include "effects/components/RandomPosition.h"
#include "effects/components/Rotation.h"
#include "effects/components/TrajectoryParticle.h"
#include "effects/lua/AnimParticleControllerExport.h"
#include "effects/lua/ButtonEffectsExport.h"
#include "effects/lua/CaptureUtilsExport.h"
#include "effects/lua/ClipPairsExport.h"
#include "effects/lua/EffectEngineTypesExport.h"
#include "effects/lua/HeroTweaksExport.h"
#include "effects/lua/LuaParticleEventExport.h"
#include "effects/lua/ParticleControllerExport.h"
#include "effects/lua/ParticleLayerExport.h"
#include "effects/lua/SceneEffectsExport.h"
#include "effects/lua/ScreenBlurExport.h"
#include "effects/lua/SmallEffectComponentsExport.h"
#include "effects/lua/UrpSettingExport.h"
#include "effects/lua/VQRUtilsRenderExport.h"
#include "effects/model/AnimParticleController.h"
#include "effects/playback/LuaParticleEvent.h"
#include "effects/render/CartoonOutline.h"
#include "effects/render/ColorComposition.h"
#include "effects/render/MaterialImageEffects.h"
#include "effects/render/PassHeightFogFactor.h"
#include "effects/render/PlanarReflection.h"
#include "effects/render/RapidBlur.h"
#include "effects/render/RapidBlurEffect.h"
#include "effects/render/ShadowCameraCtrl.h"
#include "effects/render/VignetteSetting.h"
#include "effects/uisort/ParticleLayer.h"
#include "effects/uisort/SPRenderModify.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

// The scene types the render components take (cameras, canvases) come with the UI subsystem's
// exports. The engine's effect types come before the controllers that hand them out, and the
// clip pairs before the model player.
constexpr LuaBindings::Export kExports[] = {
    {UrpSettingExport::kName, &UrpSettingExport::Register},
    {ScreenBlurExport::kName, &ScreenBlurExport::Register},
    {SceneEffectsExport::kName, &SceneEffectsExport::Register},
    {EffectEngineTypesExport::kName, &EffectEngineTypesExport::Register},
    {ParticleControllerExport::kName, &ParticleControllerExport::Register},
    {LuaParticleEventExport::kName, &LuaParticleEventExport::Register},
    {ClipPairsExport::kName, &ClipPairsExport::Register},
    {AnimParticleControllerExport::kName, &AnimParticleControllerExport::Register},
    {SmallEffectComponentsExport::kName, &SmallEffectComponentsExport::Register},
    {CaptureUtilsExport::kName, &CaptureUtilsExport::Register},
    {HeroTweaksExport::kName, &HeroTweaksExport::Register},
    {ParticleLayerExport::kName, &ParticleLayerExport::Register},
    {ButtonEffectsExport::kName, &ButtonEffectsExport::Register},
};

// Each string repeats its class name letter for letter, down to the lower-case start of
// changeColor. The template argument and the string are independent, so the compiler does not
// notice when a class is renamed and its string is not.
void listRenderComponents() {
    ComponentTypes::Add<RapidBlur>("RapidBlur");
    ComponentTypes::Add<ColorComposition>("ColorComposition");
    ComponentTypes::Add<RapidBlurEffect>("RapidBlurEffect");
    ComponentTypes::Add<PostUIColorComposition>("PostUIColorComposition");
    ComponentTypes::Add<changeColor>("changeColor");
    ComponentTypes::Add<BlitColor>("BlitColor");
    ComponentTypes::Add<BloomEffect>("BloomEffect");
    ComponentTypes::Add<CartoonOutline>("CartoonOutline");
    ComponentTypes::Add<PlanarReflection>("PlanarReflection");
    ComponentTypes::Add<ShadowCameraCtrl>("ShadowCameraCtrl");
    ComponentTypes::Add<PassHeightFogFactor>("PassHeightFogFactor");
    ComponentTypes::Add<VignetteSetting>("VignetteSetting");
}

// The engine's own classes go in under their bare names, so engine::Animator is listed as
// "Animator" without the namespace. Listing a name here does not give the type any methods in Lua;
// those come from the export rows in kExports.
void listPlaybackComponents() {
    ComponentTypes::Add<engine::ParticleSystem>("ParticleSystem");
    ComponentTypes::Add<engine::TrailRenderer>("TrailRenderer");
    ComponentTypes::Add<engine::Animator>("Animator");
    // The declaration arrives indirectly: AnimParticleController.h includes ClipParticlePair.h,
    // which reaches ParticleController.h through ParticleDelayPair.h.
    ComponentTypes::Add<ParticleController>("ParticleController");
    ComponentTypes::Add<LuaParticleEvent>("LuaParticleEvent");
    ComponentTypes::Add<AnimParticleController>("AnimParticleController");
    ComponentTypes::Add<Rotation>("Rotation");
    ComponentTypes::Add<PositionOffset>("PositionOffset");
    ComponentTypes::Add<RandomPosition>("RandomPosition");
    ComponentTypes::Add<ParticleProjectileFadeOut>("ParticleProjectileFadeOut");
    ComponentTypes::Add<TrajectoryParticle>("TrajectoryParticle");
    ComponentTypes::Add<EnableDepthMap>("EnableDepthMap");
    ComponentTypes::Add<ExposureTween>("ExposureTween");
    ComponentTypes::Add<ParticleLayer>("ParticleLayer");
    ComponentTypes::Add<SPRenderModify>("SPRenderModify");
}

void listComponentTypes() {
    listRenderComponents();
    listPlaybackComponents();
    // The hero and button groups keep their own lists beside their exports, so a new hero
    // component is added in HeroTweaksExport and needs no change here.
    HeroTweaksExport::ListComponentTypes();
    ButtonEffectsExport::ListComponentTypes();
}

}  // namespace

void EffectsExports::Register() {
    listComponentTypes();
    // The name is the key of this helper group: Unregister removes the group by the same constant.
    // Add takes a LuaClass<VQRUtils> instead of a Lua state, so the helpers join a class bound
    // elsewhere and cannot be a row of kExports.
    VQRUtilsExport::Add(VQRUtilsRenderExport::kName, &VQRUtilsRenderExport::Add);
    LuaBindings::Register(kExports);
}

// Takes back the helper group and the table's rows. The component names are not part of this, so a
// later Register runs every ComponentTypes::Add again with names it has already passed.
void EffectsExports::Unregister() {
    VQRUtilsExport::Remove(VQRUtilsRenderExport::kName);
    LuaBindings::Unregister(kExports);
}
