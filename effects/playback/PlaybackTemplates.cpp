/*
 * Fills the playback components from the JSON fields of effect templates. RegisterPlayback hands
 * over one reader per component type, and the controller's reader passes node references and sound
 * settings to helpers. The values read here are the ones CloneOnto copies, so a new setting needs
 * a line in both or clones will lack it.
 */
#include "effects/EffectTemplates.h"
#include "effects/playback/LuaParticleEvent.h"
#include "effects/playback/ParticleController.h"
#include "engine/templates/NodeReferences.h"
#include "engine/templates/TemplateFields.h"

namespace {

using nlohmann::json;
using namespace engine::templatefields;

void readSound(ParticleController& controller, const json& fields) {
    Read(fields, "audioPath", controller.audioPath);
    Read(fields, "priority", controller.priority);
    Read(fields, "volume", controller.volume);
    Read(fields, "loop", controller.loop);
    Read(fields, "type", controller.type);
    float delay = 0;
    // Assigned only when Read reports a value, so an unset delay stays distinct from a delay of 0.
    if (Read(fields, "delaySecond", delay)) controller.delaySecond = delay;
}

// These are references to nodes or their components, the same set that RemapReferences redirects
// in a clone.
void readNodes(ParticleController& controller, const json& fields) {
    ReadNodes(fields, "particles", controller.particles);
    ReadNodes(fields, "animations", controller.animations);
    ReadNodes(fields, "tweeners", controller.tweeners);
    ReadNodes(fields, "low", controller.low);
    ReadNodes(fields, "high", controller.high);
    ReadNodes(fields, "full", controller.full);
    ReadNodes(fields, "needHide", controller.needHide);
    ReadNode(fields, "startBone", controller.startBone);
    ReadNode(fields, "endBone", controller.endBone);
    ReadNode(fields, "roundParticle", controller.roundParticle);
}

void readController(ParticleController& controller, const json& fields, const engine::TemplateAssetLookup& assets) {
    ReadEnabled(controller, fields);
    readNodes(controller, fields);
    Read(fields, "roundSpeed", controller.roundSpeed);
    Read(fields, "attachBone", controller.attachBone);
    Read(fields, "extraBone", controller.extraBone);
    Read(fields, "followRotation", controller.followRotation);
    Read(fields, "rotationEnum", controller.rotationEnum);
    Read(fields, "followPosition", controller.followPosition);
    Read(fields, "followHeroScale", controller.followHeroScale);
    Read(fields, "displayMode", controller.displayMode);
    Read(fields, "hideInAction", controller.hideInAction);
    Read(fields, "artifactID", controller.artifactID);
    Read(fields, "delayTime", controller.delayTime);
    Read(fields, "trailDelay", controller.trailDelay);
    // The end clip is an asset and not a node, so it is resolved through the lookup. Without it,
    // PlayEndAnimation calls back at once.
    ReadAsset(fields, "endAnimation", engine::AssetType::AnimationClip, assets, controller.endAnimation);
    readSound(controller, fields);
}

// The asset lookup is unused, but the parameter keeps the signature in line with the other reader.
void readFinishTimer(LuaParticleEvent& finish, const json& fields, const engine::TemplateAssetLookup&) {
    ReadEnabled(finish, fields);
    Read(fields, "isUseUI", finish.isUseUI);
    Read(fields, "UnscaledTime", finish.UnscaledTime);
    // A non-zero time here is kept as it is; 0 makes Start measure the effect.
    Read(fields, "mTotalTime", finish.mTotalTime);
    Read(fields, "mSpeed", finish.mSpeed);
}

}  // namespace

void effecttemplates::RegisterPlayback() {
    RegisterReader(&readController);
    RegisterReader(&readFinishTimer);
}
