#pragma once
#include <memory>
#include <optional>

#include "audio/ClipInfo.h"
#include "effects/model/ClipPair.h"
#include "effects/playback/EffectSound.h"

// A sound of a clip, played once through the sound-effect pool until it is stopped; its pitch
// follows the model's speed, and it pauses while the speed is below 0.01.
class AudioPair : public ClipPair {
public:
    static constexpr float kSpeedEpsilon = effectsound::kSpeedEpsilon;

    std::shared_ptr<ClipInfo> clipInfo;
    int refTimes = 0;
    float lastSpeed = 0;
    bool hasPlayed = false;
    int priority = 0;
    float volume = 1;
    bool loop = false;
    std::optional<float> delaySecond;
    int type = 0;

    // Nothing without a path, once played, or while sound is off (it may play later then).
    void Play() override;
    void Stop() override;
    void UpdateSpeed(float value, bool startPlay) override;

    // A fresh, unplayed pair with the same sound description, for a copied model.
    std::shared_ptr<AudioPair> CopyDescription() const;

private:
    float ControllerSpeed() const;
};
