#pragma once
#include "engine/scene/ScriptBehaviour.h"

// Keeps the engine's automatic physics simulation on exactly while at least one object carrying
// it is active: the first one to become active switches it on, the last one to go switches it off.
class SkillPhysics : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(SkillPhysics)
public:
    inline static int active_count = 0;
    // This object is counted.
    bool isSimulation = false;

    void OnEnable() override;
    void OnDisable() override { Uncount(); }
    void OnDestroy() override { Uncount(); }

    engine::Component* CloneOnto(engine::GameObject& target) const override;

private:
    void Uncount();
};
