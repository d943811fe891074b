/*
 * Turns a sound description into a play request and a speed change into a pause or resume.
 */
#include "effects/playback/EffectSound.h"

#include <cmath>

namespace effectsound {

void Fill(ClipInfo& slot, const Description& sound, float speed, engine::Transform* owner) {
    slot.Loop = sound.loop;
    slot.Path = sound.path;
    slot.Volume = sound.volume;
    slot.DelaySecond = sound.delaySecond;
    slot.Priority = sound.priority;
    slot.Type = sound.type;
    slot.Pitch = speed;
    // Type 8 follows the owner at pitch 1, type 9 follows it at the effect's speed, and type 7
    // only fixes the pitch.
    if ((sound.type == kBattleKeep || sound.type == kBattle) && owner != nullptr) slot.PlayObj = owner;
    if (sound.type == kUiKeep || sound.type == kBattleKeep) slot.Pitch = 1;
}

SpeedStep StepFor(float oldSpeed, float newSpeed) {
    const float before = std::abs(oldSpeed);
    const float now = std::abs(newSpeed);
    // A speed going from 1 to 0 pauses; from 0 to -0.5 it resumes, as the sign is dropped.
    if (now < kSpeedEpsilon && before > kSpeedEpsilon) return SpeedStep::Pause;
    if (now > kSpeedEpsilon && before < kSpeedEpsilon) return SpeedStep::Resume;
    return SpeedStep::None;
}

}  // namespace effectsound
