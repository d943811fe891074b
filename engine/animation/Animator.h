#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {

// The state-machine animation player, as far as the framework drives it: its playback speed.
class Animator : public Behaviour {
    ENGINE_COMPONENT_TYPE(Animator)
public:
    float speed = 1;

    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
