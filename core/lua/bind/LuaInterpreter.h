#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include <lua.hpp>

// One Lua state with the binding layer's support opened in it. Every new interpreter gets the
// next generation number, so references made in an older one can tell they are stale. The
// state is closed when the last holder lets go; Dispose marks it dead at once, so references
// stop entering it even while a call into it is still unwinding.
class LuaInterpreter : public std::enable_shared_from_this<LuaInterpreter> {
public:
    // Standard libraries and the binding layer's support; nothing when the state cannot be made.
    static std::shared_ptr<LuaInterpreter> Create();
    ~LuaInterpreter();
    LuaInterpreter(const LuaInterpreter&) = delete;
    LuaInterpreter& operator=(const LuaInterpreter&) = delete;

    // The interpreter a state (or one of its coroutines) belongs to, or null.
    static LuaInterpreter* From(lua_State* L);

    lua_State* state() const { return L_; }
    std::uint64_t generation() const { return generation_; }
    bool IsDisposed() const { return *disposed_; }
    void Dispose() { *disposed_ = true; }
    // Read by references on any thread without taking a share in the interpreter.
    std::shared_ptr<const std::atomic<bool>> disposedFlag() const { return disposed_; }
    // The interpreter is entered from the thread that made it only.
    bool OnOwnerThread() const { return std::this_thread::get_id() == owner_; }
    std::thread::id ownerThread() const { return owner_; }

    // Registry references. A reference dropped on another thread waits in a queue until the
    // owner thread calls ReleaseQueued.
    static void Unref(const std::weak_ptr<LuaInterpreter>& owner, std::thread::id ownerThread, int ref);
    static void ReleaseQueued();
    static std::size_t QueuedCount();

private:
    LuaInterpreter(lua_State* L, std::uint64_t generation);

    lua_State* L_;
    std::uint64_t generation_;
    std::thread::id owner_;
    std::shared_ptr<std::atomic<bool>> disposed_ = std::make_shared<std::atomic<bool>>(false);
};
