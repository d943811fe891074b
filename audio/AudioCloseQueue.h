#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

// One short fade-out of a stopped sound effect; the manager keeps a ring of four.
struct AudioCloseQueue {
    float elapsed = 0;
    float length = 0;
    int slot = -1;
    engine::Ref<engine::AudioSource> source;
    bool running = false;
    float startVolume = 0;
};
