#pragma once
#include <optional>
#include <string>

#include "audio/ClipInfo.h"
#include "engine/scene/Transform.h"

// How an effect's sound description becomes a play request and how the sound follows the
// effect's speed; the effect controller and the clip pairs' sounds share both rules.
namespace effectsound {

// Sound kinds whose slot follows the effect, and those that keep pitch 1.
inline constexpr int kUiKeep = 7;
inline constexpr int kBattleKeep = 8;
inline constexpr int kBattle = 9;
inline constexpr float kSpeedEpsilon = 0.01f;

struct Description {
    const std::string& path;
    bool loop;
    float volume;
    std::optional<float> delaySecond;
    int priority;
    int type;
};

// Fills the request: pitch is the effect's speed unless the kind keeps pitch 1; battle kinds
// follow `owner`.
void Fill(ClipInfo& slot, const Description& sound, float speed, engine::Transform* owner);

enum class SpeedStep { None, Pause, Resume };

// Pause when the speed falls below 0.01, resume when it rises above it (absolute values).
SpeedStep StepFor(float oldSpeed, float newSpeed);

}  // namespace effectsound
