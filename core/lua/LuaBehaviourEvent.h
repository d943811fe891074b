#pragma once
#include <cstddef>

#include "core/lua/bind/LuaRef.h"
#include "engine/scene/ScriptBehaviour.h"

class LuaBehaviourEventBatch;

// Forwards the lifecycle and per-frame events of its scene object to methods of a script table:
// "onEnable", "start", "update", "lateUpdate", "onDisable" and "onDestroy", each called with the
// table as its only argument. A method runs only while the table's interpreter lives and the
// table holds a function under that name, found as the script's own method call finds it; a
// failing method is reported and the next event still runs. After "onDestroy" the table is let
// go. The per-frame events of consecutive components run in one call into the interpreter
// (LuaBehaviourEventBatch); methods are looked up afresh each time, so a table whose methods
// change is followed at once, and nothing is made per call.
class LuaBehaviourEvent : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(LuaBehaviourEvent)
public:
    // The events in the order of the names above.
    enum class Event { OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy };

    const LuaTable& luaTable() const { return table_; }
    void setLuaTable(LuaTable table);

    engine::BehaviourBatch* batch() const override;
    void OnEnable() override { CallMethod(Event::OnEnable); }
    void Start() override { CallMethod(Event::Start); }
    void Update() override { CallMethod(Event::Update); }
    void LateUpdate() override { CallMethod(Event::LateUpdate); }
    void OnDisable() override { CallMethod(Event::OnDisable); }
    void OnDestroy() override;

protected:
    void HandleRunStateChanged() override;

private:
    friend class LuaBehaviourEventBatch;
    void CallMethod(Event event) const;

    LuaTable table_;
    std::size_t batchSlot_ = 0;  // the member number the batch gave it
};
