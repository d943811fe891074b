#pragma once
#include "engine/scene/Component.h"

namespace engine {

// A particle system as its play state only: nothing is emitted or simulated. Play and Stop
// reach the systems below this one too (inactive ones included) unless told otherwise.
class ParticleSystem : public Component {
    ENGINE_COMPONENT_TYPE(ParticleSystem)
public:
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const { return playing_; }

    Component* CloneOnto(GameObject& target) const override;

private:
    template <class Step>
    void ForTree(bool withChildren, Step step);

    bool playing_ = false;
};

}  // namespace engine
