#pragma once
#include <functional>

#include "engine/scene/ScriptBehaviour.h"

// Tells the scripts that its scene object is being destroyed. No script code runs for objects
// destroyed while no interpreter lives (after a soft restart, at quit).
class MonoBehaviourOnDestroy : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(MonoBehaviourOnDestroy)
public:
    using OnDisposeFunc = std::function<void()>;

    OnDisposeFunc onDispose;

    void OnDestroy() override;
};
