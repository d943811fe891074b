/*
 * Copies a pair's described fields, restarting the delay in full, and binds a pair to its
 * controller and clip.
 */
#include "effects/model/ClipPair.h"

#include "effects/model/AnimParticleController.h"

void ClipPair::CopyDescriptionTo(ClipPair& copy) const {
    copy.path = path;
    copy.delayDuration = delayDuration;
    copy.artifactID = artifactID;
    copy.delayTimer = delayDuration;
}

void ClipPair::SetParams(AnimParticleController* apc, const std::string& clipName) {
    clip = clipName;
    Apc = apc;
}
