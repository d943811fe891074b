/*
 * Counts the active carriers in active_count and flips the engine's autoSimulation when the count
 * leaves or returns to zero.
 */
#include "battle/relays/SkillPhysics.h"

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

void SkillPhysics::OnEnable() {
    if (isSimulation) return;
    isSimulation = true;
    if (++active_count == 1) engine::Physics::autoSimulation = true;
}

void SkillPhysics::Uncount() {
    // Disabling and then destroying an object uncounts it once.
    if (!isSimulation) return;
    isSimulation = false;
    if (--active_count <= 0) engine::Physics::autoSimulation = false;
}

engine::Component* SkillPhysics::CloneOnto(engine::GameObject& target) const { return target.AddComponent<SkillPhysics>(); }
