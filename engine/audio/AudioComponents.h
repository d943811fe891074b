#pragma once

namespace engine {

// Registers the audio source with the template registry, so templates can carry it, with the
// fields {"clip": reference, "loop", "volume", "pitch", "spatialBlend", "enabled"}. Safe to call
// more than once.
void RegisterAudioComponents();

}  // namespace engine
