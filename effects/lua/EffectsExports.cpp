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
#include "effects/lua/ClipPairsExport.h"
#include "effects/lua/EffectEngineTypesExport.h"
#include "effects/lua/LuaParticleEventExport.h"
#include "effects/lua/ParticleControllerExport.h"
#include "effects/lua/SmallEffectComponentsExport.h"
#include "effects/model/AnimParticleController.h"
#include "effects/playback/LuaParticleEvent.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

void listComponentTypes() {
    ComponentTypes::Add<engine::ParticleSystem>("ParticleSystem");
    ComponentTypes::Add<engine::TrailRenderer>("TrailRenderer");
    ComponentTypes::Add<engine::Animator>("Animator");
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
}

// The engine types first: the controllers hand them out; the pairs before the model player.
constexpr LuaBindings::Export kExports[] = {
    {EffectEngineTypesExport::kName, &EffectEngineTypesExport::Register},
    {ParticleControllerExport::kName, &ParticleControllerExport::Register},
    {LuaParticleEventExport::kName, &LuaParticleEventExport::Register},
    {ClipPairsExport::kName, &ClipPairsExport::Register},
    {AnimParticleControllerExport::kName, &AnimParticleControllerExport::Register},
    {SmallEffectComponentsExport::kName, &SmallEffectComponentsExport::Register},
};

}  // namespace

void EffectsExports::Register() {
    listComponentTypes();
    LuaBindings::Register(kExports);
}

void EffectsExports::Unregister() { LuaBindings::Unregister(kExports); }
