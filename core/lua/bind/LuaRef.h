#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <type_traits>

#include <lua.hpp>

#include "core/lua/bind/LuaCall.h"
#include "core/lua/bind/LuaInterpreter.h"
#include "core/lua/bind/LuaStackGuard.h"
#include "core/lua/bind/LuaValueFwd.h"

// A Lua value kept alive from C++ through a registry reference. It remembers the interpreter
// and its generation: once that interpreter is disposed or replaced the reference is dead, and
// using it does nothing. Copies share the one registry slot; the last copy (or Dispose) frees it,
// at once on the interpreter's thread, otherwise after the next beat.
class LuaRef {
public:
    LuaRef() = default;
    // Nil (or a state that is not a LuaInterpreter's) gives an empty reference.
    static LuaRef At(lua_State* L, int index);

    bool IsAlive() const;
    void Dispose();
    std::uint64_t generation() const { return holder_ ? holder_->generation : 0; }

    // Stack: () -> (value), true; or () and false when dead or `L` is another interpreter's.
    bool PushValue(lua_State* L) const;
    // The interpreter to enter for this value: alive, this generation, and on its thread.
    std::shared_ptr<LuaInterpreter> Interpreter() const;

protected:
    struct Holder {
        std::weak_ptr<LuaInterpreter> owner;
        // Compared, never followed, unless owner is alive.
        const LuaInterpreter* rawOwner = nullptr;
        lua_State* state = nullptr;
        std::shared_ptr<const std::atomic<bool>> disposed;
        std::thread::id thread;
        std::uint64_t generation = 0;
        int ref = LUA_NOREF;
        ~Holder();
        void Release();
    };
    std::shared_ptr<Holder> holder_;
};

class LuaFunction : public LuaRef {
public:
    LuaFunction() = default;
    // Empty unless the value at `index` is a function.
    static LuaFunction At(lua_State* L, int index);

    // Calls in a protected call; false when dead, dropped or failed (failures are reported).
    template <class... A>
    bool Call(const A&... args) const {
        return CallWith(0, [](lua_State*) {}, args...);
    }
    // The first result converted to R, or nothing.
    template <class R, class... A>
    std::optional<R> Invoke(const A&... args) const {
        std::optional<R> result;
        CallWith(1, [&result](lua_State* L) { result = LuaValue<R>::Check(L, -1); }, args...);
        return result;
    }

protected:
    explicit LuaFunction(LuaRef ref) : LuaRef(std::move(ref)) {}
    template <class OnResults, class... A>
    bool CallWith(int nresults, OnResults onResults, const A&... args) const;
    // Logs once that a call from another thread was dropped.
    static void NoteDroppedCall();
    friend class LuaTable;
};

class LuaTable : public LuaRef {
public:
    LuaTable() = default;
    // Empty unless the value at `index` is a table.
    static LuaTable At(lua_State* L, int index);

    template <class T>
    std::optional<T> Get(std::string_view key) const {
        std::optional<T> value;
        WithField(key, [&value](lua_State* L) { value = LuaValue<T>::Check(L, -1); });
        return value;
    }
    template <class T>
    bool Set(std::string_view key, const T& value) const {
        const std::shared_ptr<LuaInterpreter> interpreter = Interpreter();
        if (!interpreter) return false;
        lua_State* L = interpreter->state();
        LuaStackGuard guard(L);
        PushValue(L);
        lua_pushlstring(L, key.data(), key.size());
        LuaValue<T>::Push(L, value);
        lua_rawset(L, -3);
        return true;
    }
    LuaFunction GetFunction(std::string_view key) const;
    // Calls table[name](table, args...) when it is a function; false when missing, dead or failed.
    template <class... A>
    bool CallMethod(std::string_view name, const A&... args) const {
        const LuaFunction method = GetFunction(name);
        return method.IsAlive() && method.Call(static_cast<const LuaRef&>(*this), args...);
    }

private:
    explicit LuaTable(LuaRef ref) : LuaRef(std::move(ref)) {}
    // Runs `read` with table[key] on top of the stack (raw access).
    template <class Read>
    void WithField(std::string_view key, Read read) const {
        const std::shared_ptr<LuaInterpreter> interpreter = Interpreter();
        if (!interpreter) return;
        lua_State* L = interpreter->state();
        LuaStackGuard guard(L);
        PushValue(L);
        lua_pushlstring(L, key.data(), key.size());
        lua_rawget(L, -2);
        read(L);
    }
};

template <class OnResults, class... A>
bool LuaFunction::CallWith(int nresults, OnResults onResults, const A&... args) const {
    if (holder_ && std::this_thread::get_id() != holder_->thread) {
        NoteDroppedCall();
        return false;
    }
    const std::shared_ptr<LuaInterpreter> interpreter = Interpreter();
    if (!interpreter) return false;
    lua_State* L = interpreter->state();
    LuaStackGuard guard(L);
    if (!PushValue(L)) return false;
    (LuaValue<std::decay_t<const A&>>::Push(L, args), ...);
    if (!LuaCall::Protected(L, static_cast<int>(sizeof...(A)), nresults)) return false;
    onResults(L);
    return true;
}
