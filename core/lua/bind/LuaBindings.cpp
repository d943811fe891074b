/*
 * Keeps a process-wide list of named binders and runs them against an interpreter. The list
 * outlives any single interpreter, so each new one can be filled from it through BindAll, while
 * the overloads taking a table of exports bind without touching the list. Every binder runs
 * through the single Bind at the end, which turns its exceptions into reports.
 */
#include "core/lua/bind/LuaBindings.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaStackGuard.h"

namespace {

struct Entry {
    std::string name;
    LuaBindings::Binder binder;
};

struct List {
    std::mutex lock;
    std::vector<Entry> entries;
};

List& list() {
    // Built on first use, so registering from another file's static initialiser works too.
    static List bindings;
    return bindings;
}

}  // namespace

void LuaBindings::Register(const std::string& name, Binder binder) {
    List& bindings = list();
    std::lock_guard lock(bindings.lock);
    auto found = std::find_if(bindings.entries.begin(), bindings.entries.end(),
                              [&name](const Entry& entry) { return entry.name == name; });
    if (found != bindings.entries.end()) {
        // Replacing in place keeps the binding order, which matters to a class that builds on an
        // earlier one.
        found->binder = std::move(binder);
    } else {
        bindings.entries.push_back({name, std::move(binder)});
    }
}

void LuaBindings::Unregister(const std::string& name) {
    List& bindings = list();
    std::lock_guard lock(bindings.lock);
    std::erase_if(bindings.entries, [&name](const Entry& entry) { return entry.name == name; });
}

void LuaBindings::Register(std::span<const Export> exports) {
    for (const Export& e : exports) Register(e.name, e.binder);
}

void LuaBindings::Unregister(std::span<const Export> exports) {
    for (const Export& e : exports) Unregister(e.name);
}

void LuaBindings::Bind(lua_State* L, std::span<const Export> exports) {
    for (const Export& e : exports) Bind(L, e.name, e.binder);
}

bool LuaBindings::IsRegistered(const std::string& name) {
    List& bindings = list();
    std::lock_guard lock(bindings.lock);
    return std::any_of(bindings.entries.begin(), bindings.entries.end(),
                       [&name](const Entry& entry) { return entry.name == name; });
}

void LuaBindings::BindAll(lua_State* L) {
    // The binders run on a copy, after the lock is released: the mutex is not recursive, so a
    // binder calling Register would otherwise lock up. What it adds takes effect at the next
    // BindAll.
    std::vector<Entry> entries;
    {
        List& bindings = list();
        std::lock_guard lock(bindings.lock);
        entries = bindings.entries;
    }
    for (const Entry& entry : entries) Bind(L, entry.name, entry.binder);
}

bool LuaBindings::Bind(lua_State* L, const std::string& name, const Binder& binder) {
    LuaStackGuard guard(L);
    try {
        binder(L);
        return true;
    } catch (const std::exception& failure) {
        LuaReport::Error(fmt::format("failed to register '{0}': {1}", name, failure.what()));
    } catch (...) {
        // No current C++ exception here means a foreign one, which is how some Lua builds unwind
        // their errors. It is passed on instead of being swallowed.
        if (!std::current_exception()) throw;
        LuaReport::Error(fmt::format("failed to register '{0}': unknown exception", name));
    }
    return false;
}
