#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <lua.hpp>

#include "engine/scene/BehaviourBatch.h"

class LuaBehaviourEvent;
class LuaInterpreter;

// Runs a frame pass of consecutive LuaBehaviourEvent components in one protected call: a loop in
// the interpreter calls each member's method. A failing member is reported as its own protected
// call reports it, and the loop resumes after it. The loop reads each member's slot, kept by the
// components whenever their table or run state changes (never per frame), so a member disabled,
// destroyed or given another table earlier in the same pass is seen at its turn. The slots live in
// one interpreter, that of the first member with a live table; a member whose table lives in
// another one is called from the loop through its own protected call there.
class LuaBehaviourEventBatch final : public engine::BehaviourBatch {
public:
    static LuaBehaviourEventBatch& Instance();

    void Renumber(const std::vector<engine::ScriptBehaviour*>& members) override;
    void Run(engine::FramePass pass, std::size_t first, std::size_t count) override;
    // The member's table or its run state changed.
    void Refresh(const LuaBehaviourEvent& member);

private:
    LuaBehaviourEventBatch() = default;
    bool IsMember(const LuaBehaviourEvent& member) const;
    // The interpreter to run in with its slots filled, or null when no member has a live table.
    std::shared_ptr<LuaInterpreter> Ready();
    bool Attach(const std::shared_ptr<LuaInterpreter>& previous, const std::shared_ptr<LuaInterpreter>& interpreter);
    void FillSlots(lua_State* L);
    // Stack: () -> (the member's slot value).
    void PushSlot(lua_State* L, const LuaBehaviourEvent& member) const;
    // Runs slots from .. last; true when a member failed and the run goes on after it (from).
    struct Loop {
        int function = LUA_NOREF;
        int current = 0;  // the upvalue number of `current`
    };
    bool RunFrom(lua_State* L, int handler, const Loop& loop, std::size_t& from, std::size_t last);
    static int RunForeign(lua_State* L);

    std::vector<LuaBehaviourEvent*> members_;
    std::weak_ptr<LuaInterpreter> interpreter_;
    Loop loops_[2];  // update, lateUpdate
    int slots_ = LUA_NOREF;
    std::size_t filled_ = 0;  // slots holding a value in the interpreter
    bool slotsStale_ = true;     // the members changed since the slots were filled
    bool nothingToRun_ = false;  // no member had a live table when last looked
};
