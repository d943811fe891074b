#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// One sound slot of the audio manager and the play request its caller fills in. The manager
// owns the slot records; callers hold them while their sound plays and pass them back with the
// play handle (`refTimes` when the sound started).
struct ClipInfo {
    int index = -1;  // 0 to 19 in the pool, 0 or 1 for the music pair
    engine::Ref<engine::AudioSource> Au;
    std::shared_ptr<engine::AudioClip> Clip;
    int Priority = 0;
    float Volume = 1;
    float Pitch = 1;
    float PanLevel = 1;  // spatial blend: 0 flat, 1 fully positioned
    bool Loop = false;
    std::optional<float> DelaySecond;
    int Type = 0;  // a SoundType
    engine::Ref<engine::Transform> PlayObj;
    std::optional<engine::Vector3> Position;
    bool IsPause = false;
    std::string Path;  // asset path of the clip, loaded when Clip is null; empty for none
    bool IgnoreSysVolume = false;
    int refTimes = 0;  // play counter; its latest value is the current play handle

    // Resets the request (Clip to IgnoreSysVolume); the slot's index, source and counter stay.
    void Clear();
};
