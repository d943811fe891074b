/*
 * Ties a Lua state to a C++ owner and lets references into it be dropped from whichever thread
 * holds them. Create builds the state, records the owner's address in the registry and opens the
 * runtime; From reads that address back. Unref frees a slot directly on the owner thread and
 * otherwise parks it in one process-wide queue, which ReleaseQueued works through later. Both
 * leave alone an interpreter that is disposed or gone.
 */
#include "core/lua/bind/LuaInterpreter.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaRuntime.h"

namespace {

// Only its address is used, as a registry key that no string or number key can equal.
char interpreterKey;
std::atomic<std::uint64_t> lastGeneration{0};

struct QueuedRef {
    std::weak_ptr<LuaInterpreter> owner;
    int ref;
};

std::mutex queueLock;
std::vector<QueuedRef>& queue() {
    static std::vector<QueuedRef> refs;
    return refs;
}

int openLibraries(lua_State* L) {
    luaL_openlibs(L);
    return 0;
}

}  // namespace

LuaInterpreter::LuaInterpreter(lua_State* L, std::uint64_t generation)
    : L_(L), generation_(generation), owner_(std::this_thread::get_id()) {}

LuaInterpreter::~LuaInterpreter() {
    *disposed_ = true;
    // Closing runs the remaining finalizers, which may drop C++ references; with the flag already
    // set, those read as dead.
    lua_close(L_);
}

std::shared_ptr<LuaInterpreter> LuaInterpreter::Create() {
    lua_State* L = luaL_newstate();
    if (L == nullptr) {
        LuaReport::Error("cannot create a Lua state: out of memory");
        return nullptr;
    }
    // From here the share owns the state, so the early returns below close it through the
    // destructor.
    std::shared_ptr<LuaInterpreter> interpreter(new LuaInterpreter(L, ++lastGeneration));
    // Run in a protected call, so an error while opening comes back as a status instead of
    // reaching the panic function.
    if (lua_cpcall(L, &openLibraries, nullptr) != 0) {
        LuaReport::Error(std::string("cannot open the standard libraries: ") + lua_tostring(L, -1));
        return nullptr;
    }
    lua_pushlightuserdata(L, &interpreterKey);
    lua_pushlightuserdata(L, interpreter.get());
    lua_rawset(L, LUA_REGISTRYINDEX);
    if (!LuaRuntime::Open(L)) return nullptr;
    return interpreter;
}

LuaInterpreter* LuaInterpreter::From(lua_State* L) {
    lua_pushlightuserdata(L, &interpreterKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* interpreter = static_cast<LuaInterpreter*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return interpreter;
}

void LuaInterpreter::Unref(const std::weak_ptr<LuaInterpreter>& owner, std::thread::id ownerThread, int ref) {
    if (ref == LUA_NOREF || ref == LUA_REFNIL) return;
    if (std::this_thread::get_id() != ownerThread) {
        std::lock_guard lock(queueLock);
        queue().push_back({owner, ref});
        return;
    }
    const std::shared_ptr<LuaInterpreter> live = owner.lock();
    if (live && !live->IsDisposed()) luaL_unref(live->L_, LUA_REGISTRYINDEX, ref);
}

// Drained on the owner thread; references of a closed interpreter went with its state.
void LuaInterpreter::ReleaseQueued() {
    std::vector<QueuedRef> drained;
    {
        std::lock_guard lock(queueLock);
        // Swapping empties the queue under a short lock, and entries put back below wait for a
        // later call instead of being visited again in this one.
        drained.swap(queue());
    }
    for (const QueuedRef& queued : drained) {
        const std::shared_ptr<LuaInterpreter> live = queued.owner.lock();
        if (!live || live->IsDisposed()) continue;
        // The queue serves interpreters of all threads; an entry of another thread goes back for
        // its own owner to free.
        if (!live->OnOwnerThread()) {
            std::lock_guard lock(queueLock);
            queue().push_back(queued);
            continue;
        }
        luaL_unref(live->L_, LUA_REGISTRYINDEX, queued.ref);
    }
}

std::size_t LuaInterpreter::QueuedCount() {
    std::lock_guard lock(queueLock);
    return queue().size();
}
