#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptBehaviour.h"

// Keeps its object alive across scene loads from the moment it wakes.
class DontDestroyOnLoad : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(DontDestroyOnLoad)
public:
    void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};
