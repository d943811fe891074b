#pragma once
#include <memory>

#include "core/lua/bind/LuaInterpreter.h"
#include "core/lua/bind/LuaRef.h"
#include "engine/scene/ScriptBehaviour.h"

// The beat component: every frame it hands pending reports to the scripts, calls the Lua event
// "UpdateBeat"(deltaTime, unscaledDeltaTime) and then frees the references dropped on other
// threads; after animation "LateUpdateBeat"(); on every physics step "FixedUpdateBeat"(fixed
// step). A beat table missing when it starts is reported once and that beat is skipped.
class LuaLooper : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(LuaLooper)
public:
    static constexpr const char* kUpdateBeat = "UpdateBeat";
    static constexpr const char* kLateUpdateBeat = "LateUpdateBeat";
    static constexpr const char* kFixedUpdateBeat = "FixedUpdateBeat";

    // Takes the beat tables of the interpreter; called again for every new interpreter.
    void Run(const std::shared_ptr<LuaInterpreter>& interpreter);

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    LuaTable TakeBeat(lua_State* L, const char* name);
    static void Beat(const LuaTable& beat, auto... args);

    LuaTable _updateBeat;
    LuaTable _lateUpdateBeat;
    LuaTable _fixedUpdateBeat;
};
