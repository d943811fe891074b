#pragma once
#include <string_view>

#include "core/lua/bind/LuaRef.h"
#include "engine/scene/ScriptBehaviour.h"

// Forwards the lifecycle and per-frame events of its scene object to methods of a script table:
// "onEnable", "start", "update", "lateUpdate", "onDisable" and "onDestroy", each called with the
// table as its only argument. A method runs only while the table's interpreter lives and the
// table holds a function under that name; a failing method is reported and the next event still
// runs. After "onDestroy" the table is let go.
class LuaBehaviourEvent : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(LuaBehaviourEvent)
public:
    LuaTable luaTable;

    void OnEnable() override { CallMethod("onEnable"); }
    void Start() override { CallMethod("start"); }
    void Update() override { CallMethod("update"); }
    void LateUpdate() override { CallMethod("lateUpdate"); }
    void OnDisable() override { CallMethod("onDisable"); }
    void OnDestroy() override;

private:
    void CallMethod(std::string_view name) const;
};
