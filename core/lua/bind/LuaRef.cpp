/*
 * Keeps a Lua value alive through a registry slot owned by a shared Holder. At records the
 * interpreter, its thread and its generation beside the slot; PushValue checks the first before
 * putting the value on a stack, and Interpreter hands callers a share to hold while they work in
 * the state. LuaFunction and LuaTable test the value's type before making a reference.
 */
#include "core/lua/bind/LuaRef.h"

#include <atomic>

#include "core/VQRLog.h"

LuaRef::Holder::~Holder() { Release(); }

void LuaRef::Holder::Release() {
    LuaInterpreter::Unref(owner, thread, ref);
    // Unref ignores LUA_NOREF, so the destructor running after Dispose does not free a slot that
    // may already hold another value.
    ref = LUA_NOREF;
}

LuaRef LuaRef::At(lua_State* L, int index) {
    LuaRef made;
    if (lua_isnoneornil(L, index)) return made;
    LuaInterpreter* interpreter = LuaInterpreter::From(L);
    if (interpreter == nullptr) return made;
    auto holder = std::make_shared<Holder>();
    holder->owner = interpreter->weak_from_this();
    holder->rawOwner = interpreter;
    // The main state is kept rather than `L`, which may be a coroutine that is collected before
    // this reference.
    holder->state = interpreter->state();
    holder->disposed = interpreter->disposedFlag();
    holder->thread = interpreter->ownerThread();
    holder->generation = interpreter->generation();
    // luaL_ref pops what it stores, so a copy is pushed to leave the caller's stack unchanged.
    lua_pushvalue(L, index);
    holder->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    made.holder_ = std::move(holder);
    return made;
}

bool LuaRef::IsAlive() const {
    return holder_ && holder_->ref != LUA_NOREF && !*holder_->disposed && !holder_->owner.expired();
}

void LuaRef::Dispose() {
    // The holder is shared, so this ends all copies of the reference, not just this one.
    if (holder_) holder_->Release();
    holder_.reset();
}

// The interpreter's main state is recognised at once; a coroutine of it through the registry.
bool LuaRef::PushValue(lua_State* L) const {
    // In another interpreter the same slot number would name an unrelated value, so such a state
    // is refused.
    if (!IsAlive() || (L != holder_->state && LuaInterpreter::From(L) != holder_->rawOwner)) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, holder_->ref);
    return true;
}

std::shared_ptr<LuaInterpreter> LuaRef::Interpreter() const {
    if (!IsAlive() || std::this_thread::get_id() != holder_->thread) return nullptr;
    std::shared_ptr<LuaInterpreter> interpreter = holder_->owner.lock();
    // Disposal may happen between IsAlive and the lock, so it is tested again with the share held.
    if (!interpreter || interpreter->IsDisposed() || interpreter->generation() != holder_->generation) return nullptr;
    return interpreter;
}

LuaFunction LuaFunction::At(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TFUNCTION ? LuaFunction(LuaRef::At(L, index)) : LuaFunction();
}

void LuaFunction::NoteDroppedCall() {
    static std::atomic<bool> noted{false};
    // exchange returns the previous value, so of several threads arriving together just one sees
    // false and logs.
    if (!noted.exchange(true)) {
        VQRLog::Warning("Lua", "a Lua function was called off the interpreter's thread; such calls are dropped");
    }
}

LuaTable LuaTable::At(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TTABLE ? LuaTable(LuaRef::At(L, index)) : LuaTable();
}

LuaFunction LuaTable::GetFunction(std::string_view key) const {
    LuaFunction found;
    WithField(key, [&found](lua_State* L) { found = LuaFunction::At(L, -1); });
    return found;
}
