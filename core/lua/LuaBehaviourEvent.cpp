#include "core/lua/LuaBehaviourEvent.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "core/lua/LuaBehaviourEventBatch.h"
#include "core/lua/LuaBehaviourEventScript.h"
#include "core/lua/bind/LuaCall.h"
#include "core/lua/bind/LuaInterpreter.h"
#include "core/lua/bind/LuaRegistryValue.h"

namespace {

char dispatcherKey;

// Registry references of one interpreter: the dispatcher, made on first use, and the message
// handler. Those of the last interpreter used are remembered, so most calls look up neither.
struct Support {
    const LuaInterpreter* interpreter = nullptr;
    std::uint64_t generation = 0;
    int dispatcher = LUA_NOREF;
    int handler = LUA_NOREF;
};
Support lastSupport;

// Stack: () -> (dispatcher), creating it once; () and false when it cannot be made (reported).
bool pushNewDispatcher(lua_State* L) {
    return PushRegistryValue(L, &dispatcherKey, [](lua_State* L) {
        if (!LuaCall::Load(L, kLuaBehaviourEventScript, "=LuaBehaviourEvent")) return false;
        lua_pushnil(L);
        return LuaCall::Protected(L, 1, 1);
    });
}

const Support* supportOf(LuaInterpreter& interpreter) {
    if (lastSupport.interpreter == &interpreter && lastSupport.generation == interpreter.generation()) return &lastSupport;
    lua_State* L = interpreter.state();
    if (!pushNewDispatcher(L)) return nullptr;
    const int dispatcher = luaL_ref(L, LUA_REGISTRYINDEX);
    LuaCall::PushMessageHandler(L);
    lastSupport = {&interpreter, interpreter.generation(), dispatcher, luaL_ref(L, LUA_REGISTRYINDEX)};
    return &lastSupport;
}

}  // namespace

void LuaBehaviourEvent::setLuaTable(LuaTable table) {
    table_ = std::move(table);
    LuaBehaviourEventBatch::Instance().Refresh(*this);
}

engine::BehaviourBatch* LuaBehaviourEvent::batch() const { return &LuaBehaviourEventBatch::Instance(); }

void LuaBehaviourEvent::HandleRunStateChanged() { LuaBehaviourEventBatch::Instance().Refresh(*this); }

void LuaBehaviourEvent::OnDestroy() {
    CallMethod(Event::OnDestroy);
    setLuaTable({});
}

// The table is on the stack before the method runs: the method may replace the table meanwhile.
void LuaBehaviourEvent::CallMethod(Event event) const {
    const std::shared_ptr<LuaInterpreter> interpreter = table_.Interpreter();
    if (!interpreter) return;
    const Support* support = supportOf(*interpreter);
    if (!support) return;
    lua_State* L = interpreter->state();
    const int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, support->handler);
    lua_rawgeti(L, LUA_REGISTRYINDEX, support->dispatcher);
    if (table_.PushValue(L)) {
        lua_pushinteger(L, static_cast<lua_Integer>(event) + 1);
        LuaCall::ProtectedWith(L, top + 1, 2, 0);
    }
    lua_settop(L, top);
}
