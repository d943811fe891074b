#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {

// Where the scene is heard from. The stand-in mixes nothing, so only its switch is kept.
class AudioListener : public Behaviour {
    ENGINE_COMPONENT_TYPE(AudioListener)
};

}  // namespace engine
