#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

// How the audio manager takes clips from the resources and gives them back. A clip returned
// by Load holds one reference on its loader until Release is called for its path.
namespace audioclips {

// The clip at once when its bundle is on the device. Otherwise null, and a background load
// starts so a later request finds the bundle; that load gives its reference back when done.
std::shared_ptr<engine::AudioClip> Load(const std::string& path);

// Releases the loader cached for the path once, when there is one that is not disposed.
void Release(const std::string& path);

}  // namespace audioclips
