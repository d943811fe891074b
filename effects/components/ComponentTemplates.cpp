/*
 * Reads seven effect components from their JSON templates. RegisterComponents registers one reader
 * per component, and each reader starts with the enabled flag and then copies the component's
 * fields. Plain values go through Read, while references to other objects of the template go
 * through ReadNode or ReadNodes. Trajectories also hold a list of flight records, which readFlight
 * builds one by one.
 */
#include "effects/EffectTemplates.h"
#include "effects/components/EnableDepthMap.h"
#include "effects/components/ExposureTween.h"
#include "effects/components/ParticleProjectileFadeOut.h"
#include "effects/components/PositionOffset.h"
#include "effects/components/RandomPosition.h"
#include "effects/components/Rotation.h"
#include "effects/components/TrajectoryParticle.h"
#include "engine/templates/NodeReferences.h"
#include "engine/templates/TemplateFields.h"

namespace {

using nlohmann::json;
using engine::TemplateAssetLookup;
using namespace engine::templatefields;

void readRotation(Rotation& rotation, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(rotation, fields);
    Read(fields, "axis", rotation.axis);
    Read(fields, "speedRot", rotation.speedRot);
}

void readOffset(PositionOffset& offset, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(offset, fields);
    Read(fields, "offsetPos", offset.offsetPos);
}

void readRandomPosition(RandomPosition& random, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(random, fields);
    Read(fields, "range", random.range);
}

void readFadeOut(ParticleProjectileFadeOut& fade, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(fade, fields);
    Read(fields, "FadeOutTime", fade.FadeOutTime);
    // These are references to scene objects, not values, so they take the node route;
    // SetActiveImmediate later switches the objects together.
    ReadNodes(fields, "HideImmediate", fade.HideImmediate);
}

// Each configuration's object references land in the record, which the component owns.
std::shared_ptr<TrajectoryParticleConfig> readFlight(const json& fields) {
    if (!fields.is_object()) Reject("particles", "a list of {\"clipName\", \"particle\", \"delayTime\", \"moveSpeed\"}");
    // The record is allocated on its own, so its address, and with it the slots given to ReadNode,
    // stays fixed while the list of pointers grows. The button items are stored by value and need
    // their list sized beforehand instead.
    auto config = std::make_shared<TrajectoryParticleConfig>();
    Read(fields, "clipName", config->clipName);
    Read(fields, "delayTime", config->delayTime);
    Read(fields, "moveSpeed", config->moveSpeed);
    ReadNode(fields, "particle", config->particle);
    ReadNode(fields, "particleIns", config->particleIns);
    return config;
}

void readTrajectory(TrajectoryParticle& trajectory, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(trajectory, fields);
    ReadNode(fields, "animParticleController", trajectory.animParticleController);
    ReadNode(fields, "effect", trajectory.effect);
    ReadNode(fields, "target", trajectory.target);
    const json* flights = Find(fields, "particles");
    // A template without the list leaves the component's flights as they are; an empty list clears
    // them.
    if (flights == nullptr) return;
    if (!flights->is_array()) Reject("particles", "a list of flight configurations");
    trajectory.particles.clear();
    for (const json& flight : *flights) trajectory.particles.push_back(readFlight(flight));
}

// The component has no fields of its own, so the enabled flag is all there is to read.
void readDepthMap(EnableDepthMap& depth, const json& fields, const TemplateAssetLookup&) { ReadEnabled(depth, fields); }

void readExposure(ExposureTween& tween, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(tween, fields);
    Read(fields, "exposure", tween.exposure);
    Read(fields, "mExposure", tween.mExposure);
    // The component starts with 0.13 here, and SetDelta can change the value later.
    Read(fields, "mDelta", tween.mDelta);
}

}  // namespace

void effecttemplates::RegisterComponents() {
    // The readers share one signature, which is why those without assets still take the lookup. A
    // new component needs its reader added to this list.
    RegisterReader(&readRotation);
    RegisterReader(&readOffset);
    RegisterReader(&readRandomPosition);
    RegisterReader(&readFadeOut);
    RegisterReader(&readTrajectory);
    RegisterReader(&readDepthMap);
    RegisterReader(&readExposure);
}
