/*
 * Drives the update and lateUpdate methods of many script components through as few Lua calls as
 * possible. Renumber gives each component a place in members_ and marks the Lua slots table stale;
 * Run asks Ready for an interpreter, which attaches and refills as needed, and then lets RunFrom
 * enter the Lua loop until the range is done. Between refills, Refresh rewrites a single slot. A
 * component's batchSlot_, its index in members_ and its Lua slot must agree, with C++ counting
 * from 0 and Lua from 1.
 */
#include "core/lua/LuaBehaviourEventBatch.h"

#include <cstring>
#include <exception>

#include "core/lua/LuaBehaviourEvent.h"
#include "core/lua/LuaBehaviourEventScript.h"
#include "core/lua/bind/LuaCall.h"
#include "core/lua/bind/LuaInterpreter.h"
#include "core/lua/bind/LuaStackGuard.h"

LuaBehaviourEventBatch& LuaBehaviourEventBatch::Instance() {
    static LuaBehaviourEventBatch batch;
    return batch;
}

// Every behaviour passed in has to be a LuaBehaviourEvent, since the cast is unchecked. Lua is not
// touched here; the old slots stay in place until Ready refills them.
void LuaBehaviourEventBatch::Renumber(const std::vector<engine::ScriptBehaviour*>& members) {
    members_.clear();
    for (engine::ScriptBehaviour* behaviour : members) {
        auto* member = static_cast<LuaBehaviourEvent*>(behaviour);
        member->batchSlot_ = members_.size();
        members_.push_back(member);
    }
    slotsStale_ = true;
    nothingToRun_ = false;
}

// Members freed since the last numbering are never read: a slot number is checked against the list.
bool LuaBehaviourEventBatch::IsMember(const LuaBehaviourEvent& member) const {
    // With three members, a leftover number 5 fails the bound test, and a leftover 1 whose entry
    // is another component fails the address test.
    return member.batchSlot_ < members_.size() && members_[member.batchSlot_] == &member;
}

void LuaBehaviourEventBatch::Refresh(const LuaBehaviourEvent& member) {
    // Cleared before the early returns: a table may just have appeared, so Ready has to search
    // again even when no slot is written here.
    nothingToRun_ = false;
    // Stale slots are all rewritten by the next FillSlots, so a single write would be wasted.
    if (slotsStale_ || !IsMember(member)) return;
    const std::shared_ptr<LuaInterpreter> interpreter = interpreter_.lock();
    if (!interpreter || interpreter->IsDisposed()) return;
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, slots_);
    PushSlot(L, member);
    lua_rawseti(L, -2, static_cast<int>(member.batchSlot_) + 1);
}

void LuaBehaviourEventBatch::PushSlot(lua_State* L, const LuaBehaviourEvent& member) const {
    // Pushes exactly one value on every path, because both callers store it with lua_rawseti
    // straight away.
    if (!member.runsInFramePasses()) {
        lua_pushboolean(L, 0);
        return;
    }
    const std::shared_ptr<LuaInterpreter> owner = member.luaTable().Interpreter();
    if (!owner) {
        lua_pushboolean(L, 0);
    } else if (owner->state() != L) {
        lua_pushboolean(L, 1);
    } else {
        member.luaTable().PushValue(L);
    }
}

// The slots follow the first member with a live table: its interpreter is where nearly all of
// them live (a restart gives every table a new one).
std::shared_ptr<LuaInterpreter> LuaBehaviourEventBatch::Ready() {
    std::shared_ptr<LuaInterpreter> attached = interpreter_.lock();
    if (attached && attached->IsDisposed()) attached.reset();
    // The usual path in a frame: nothing changed, so neither the members nor the slots are walked.
    if (attached && !slotsStale_) return attached;
    if (nothingToRun_) return nullptr;
    std::shared_ptr<LuaInterpreter> wanted;
    for (const LuaBehaviourEvent* member : members_) {
        wanted = member->luaTable().Interpreter();
        if (wanted) break;
    }
    // When only the member list changed, wanted equals attached and the script is not loaded
    // again. A failed Attach also sets nothingToRun_, so the load is not retried each frame but
    // only after a Renumber or Refresh.
    if (!wanted || (wanted != attached && !Attach(attached, wanted))) {
        nothingToRun_ = true;
        return nullptr;
    }
    FillSlots(wanted->state());
    return wanted;
}

// A disposed interpreter goes whole, references and all; one still running lets them go.
bool LuaBehaviourEventBatch::Attach(const std::shared_ptr<LuaInterpreter>& previous,
                                    const std::shared_ptr<LuaInterpreter>& interpreter) {
    if (previous) {
        for (const Loop& loop : loops_) luaL_unref(previous->state(), LUA_REGISTRYINDEX, loop.function);
        luaL_unref(previous->state(), LUA_REGISTRYINDEX, slots_);
    }
    // Forgotten before loading, so that after a failure Ready finds no attached interpreter and
    // never uses half-set references.
    interpreter_.reset();
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    if (!LuaCall::Load(L, kLuaBehaviourEventScript, "=LuaBehaviourEvent")) return false;
    lua_pushcfunction(L, &LuaBehaviourEventBatch::RunForeign);
    if (!LuaCall::Protected(L, 1, 4)) return false;
    // The script returns dispatch, update loop, lateUpdate loop and slots, so slots is on top.
    // Each luaL_ref pops one value, which is why the loops are then taken backwards, 1 before 0;
    // dispatch is not used here.
    slots_ = luaL_ref(L, LUA_REGISTRYINDEX);
    for (int pass = 1; pass >= 0; --pass) {
        loops_[pass] = {LUA_NOREF, 0};
        // The upvalue's number depends on how the loop text uses its variables, so it is found by
        // name. Numbers start at 1, which leaves 0 to mean not found.
        for (int n = 1; const char* name = lua_getupvalue(L, -1, n); ++n) {
            lua_pop(L, 1);
            if (std::strcmp(name, "current") == 0) loops_[pass].current = n;
        }
        if (loops_[pass].current == 0) return false;
        loops_[pass].function = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    interpreter_ = interpreter;
    // The new interpreter's slots table is empty, so FillSlots has no old entries to clear.
    filled_ = 0;
    return true;
}

void LuaBehaviourEventBatch::FillSlots(lua_State* L) {
    LuaStackGuard guard(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, slots_);
    for (std::size_t i = 0; i < members_.size(); ++i) {
        PushSlot(L, *members_[i]);
        lua_rawseti(L, -2, static_cast<int>(i) + 1);
    }
    // Clears what a longer list left behind: with 10 slots filled and 7 members now, slots 8 to 10
    // become nil. Otherwise the table would keep the departed members' Lua tables from being
    // collected.
    for (std::size_t i = members_.size(); i < filled_; ++i) {
        lua_pushnil(L);
        lua_rawseti(L, -2, static_cast<int>(i) + 1);
    }
    filled_ = members_.size();
    slotsStale_ = false;
}

// The member has no fixed-step method: that pass has nothing to run.
void LuaBehaviourEventBatch::Run(engine::FramePass pass, std::size_t first, std::size_t count) {
    if (pass == engine::FramePass::FixedUpdate || count == 0) return;
    const std::shared_ptr<LuaInterpreter> interpreter = Ready();
    if (!interpreter) return;
    const Loop& loop = loops_[pass == engine::FramePass::Update ? 0 : 1];
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    LuaCall::PushMessageHandler(L);
    const int handler = lua_gettop(L);
    // For first 4 and count 3 the loop runs slots 5 to 7. If slot 5 fails, from becomes 6 and the
    // rest still run; if slot 7 fails, from becomes 8 and the while ends.
    std::size_t from = first + 1;
    const std::size_t last = first + count;
    while (from <= last && RunFrom(L, handler, loop, from, last)) {
    }
}

// A failure is reported as the member's own protected call reports it; the run goes on after the
// member that failed (`current`, set by the loop before each call).
bool LuaBehaviourEventBatch::RunFrom(lua_State* L, int handler, const Loop& loop, std::size_t& from, std::size_t last) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, loop.function);
    // `current` keeps its value between calls, so it is reset to one below the range. From 5 it
    // starts at 4, and a failure that still reads 4 happened before any member was called.
    lua_pushinteger(L, static_cast<lua_Integer>(from) - 1);
    lua_setupvalue(L, -2, loop.current);
    lua_pushinteger(L, static_cast<lua_Integer>(from));
    lua_pushinteger(L, static_cast<lua_Integer>(last));
    if (LuaCall::ProtectedWith(L, handler, 2, 0)) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, loop.function);
    lua_getupvalue(L, -1, loop.current);
    const lua_Integer failed = lua_tointeger(L, -1);
    lua_pop(L, 2);
    if (failed < static_cast<lua_Integer>(from)) return false;  // failed before reaching a member
    from = static_cast<std::size_t>(failed) + 1;
    return true;
}

// Stack: (slot, event) -> (). The member's own interpreter reports what fails there.
int LuaBehaviourEventBatch::RunForeign(lua_State* L) {
    // A C++ exception must not unwind through Lua's own frames, so standard exceptions end here
    // and the loop goes on to its next slot.
    try {
        // Slot 3 is members_[2], and event 3, update in the script's name list, becomes enum value
        // 2. A zero slot wraps to a huge number and fails the bound test.
        const auto slot = static_cast<std::size_t>(lua_tointeger(L, 1)) - 1;
        const auto event = static_cast<LuaBehaviourEvent::Event>(lua_tointeger(L, 2) - 1);
        LuaBehaviourEventBatch& batch = Instance();
        if (slot < batch.members_.size()) batch.members_[slot]->CallMethod(event);
    } catch (const std::exception&) {
    }
    return 0;
}
